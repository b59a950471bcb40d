// Files given on the command line ("Open with"): named by the arguments, then opened as if
// confirmed together in the open dialog, which comes back on the first.
#include <QFileDialog>
#include <QLineEdit>

#include "Tbx/desktop/given_file.h"
#include "Tbx/errors/error_sink.h"
#include "support/modal_dialog.h"
#include "support/refused_path.h"
#include "support/toolbar_fixture.h"

using namespace velmo;
using velmo::test::ToolbarUnderTest;

class ToolbarGivenFileTest : public QObject {
    Q_OBJECT

  private Q_SLOTS:
    void argumentsNameTheFile_data();
    void argumentsNameTheFile();
    void givenFileOpensAsTheDialogWould();
    void givenPathHoldingASemicolonIsRefused();
    void givenPathThatNamesNoFileIsRefused_data();
    void givenPathThatNamesNoFileIsRefused();
    void severalGivenFilesPlayInTheirOrder();
};

void ToolbarGivenFileTest::argumentsNameTheFile_data() {
    const QString here = QDir::currentPath();
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QStringList>("files");
    QTest::newRow("none") << QStringList{QStringLiteral("velmo")} << QStringList();
    QTest::newRow("absolute") << QStringList{QStringLiteral("velmo"), QStringLiteral("/m/a b.mp3")}
                              << QStringList{QStringLiteral("/m/a b.mp3")};
    QTest::newRow("relative to where it was started")
        << QStringList{QStringLiteral("velmo"), QStringLiteral("clips/x.avi")}
        << QStringList{here + QStringLiteral("/clips/x.avi")};
    QTest::newRow("named like an option after --")
        << QStringList{QStringLiteral("velmo"), QStringLiteral("--"), QStringLiteral("-x.avi")}
        << QStringList{here + QStringLiteral("/-x.avi")};
    QTest::newRow("only --") << QStringList{QStringLiteral("velmo"), QStringLiteral("--")}
                             << QStringList();
    QTest::newRow("several, in their order")
        << QStringList{QStringLiteral("velmo"), QStringLiteral("/m/b.avi"), QStringLiteral(""),
                       QStringLiteral("a.mp3")}
        << QStringList{QStringLiteral("/m/b.avi"), here + QStringLiteral("/a.mp3")};
}

void ToolbarGivenFileTest::argumentsNameTheFile() {
    QFETCH(QStringList, arguments);
    QFETCH(QStringList, files);
    QCOMPARE(GivenFiles(arguments), files);
}

void ToolbarGivenFileTest::givenFileOpensAsTheDialogWould() {
    ToolbarUnderTest toolbar;
    QDir(toolbar.sandbox.workFolder()).mkpath(QStringLiteral("media"));
    const QString path = toolbar.sandbox.workFolder() + QStringLiteral("/media/Rock & Roll.mp3");
    QVERIFY(QFile(path).open(QIODevice::WriteOnly));
    OpenGivenFiles(*toolbar.form, {path});
    QCOMPARE(toolbar.sandbox.slot(), QStringLiteral("Kvo.File.Open:%1;").arg(path));
    QCOMPARE(toolbar.state().FilePath, path.toStdString());
    QCOMPARE(toolbar.state().RequestedMode, mmAudio);
    QCOMPARE(toolbar.label("lbFilename")->text(), QStringLiteral("Rock & Roll.mp3"));

    QString folder;
    QString name;
    velmo::testing::WhenModal<QFileDialog>([&](QFileDialog* dialog) {
        folder = dialog->directory().absolutePath();
        name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->text();
        dialog->reject();
    });
    QTest::mouseClick(toolbar.label("lbOpen"), Qt::LeftButton);
    QCOMPARE(folder, toolbar.sandbox.workFolder() + QStringLiteral("/media"));
    QCOMPARE(name, QStringLiteral("Rock & Roll.mp3"));
}

void ToolbarGivenFileTest::givenPathHoldingASemicolonIsRefused() {
    ToolbarUnderTest toolbar;
    test::ErrorLog errors;
    const QString path = test::MakeSemicolonFile(toolbar);
    RunReporting([&] { OpenGivenFiles(*toolbar.form, {path}); });
    test::VerifyRefused(toolbar, errors, path);
}

// A folder, a device, a file that is not there, a path too long for an open command: a box
// says why, and nothing is written or changed.
void ToolbarGivenFileTest::givenPathThatNamesNoFileIsRefused_data() {
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("reason");
    QTest::newRow("folder") << QStringLiteral("folder.avi") << QStringLiteral("— не файл");
    QTest::newRow("device") << QStringLiteral("/dev/zero") << QStringLiteral("— не файл");
    QTest::newRow("missing") << QStringLiteral("gone.mp3") << QStringLiteral("не найден");
    QTest::newRow("too long") << QStringLiteral("/m/") + QString(64 * 1024, u'x') +
                                     QStringLiteral(".mp3")
                              << QStringLiteral("слишком длинный");
}

void ToolbarGivenFileTest::givenPathThatNamesNoFileIsRefused() {
    QFETCH(QString, path);
    QFETCH(QString, reason);
    ToolbarUnderTest toolbar;
    test::ErrorLog errors;
    const QDir work(toolbar.sandbox.workFolder());
    QVERIFY(work.mkpath(QStringLiteral("folder.avi")));
    const QString given = QDir::isAbsolutePath(path) ? path : work.filePath(path);
    OpenGivenFiles(*toolbar.form, {given});
    QCOMPARE(errors.texts.size(), 1);
    QVERIFY2(errors.texts.front().contains(reason), qPrintable(errors.texts.front()));
    QVERIFY2(errors.texts.front().size() < 1000, "the box shows the path shortened");
    QCOMPARE(toolbar.sandbox.slot(), QString());
    QCOMPARE(toolbar.state().FilePath, std::string());
    QCOMPARE(toolbar.state().RequestedMode, mmNone);
}

// Given in one go, they are the queue, in the order given; a kind no module takes is left out.
void ToolbarGivenFileTest::severalGivenFilesPlayInTheirOrder() {
    ToolbarUnderTest toolbar;
    toolbar.state().RepeatOn = false;
    const QString work = toolbar.sandbox.workFolder();
    const QString song = work + QStringLiteral("/b song.ogg");
    const QString clip = work + QStringLiteral("/a clip.avi");
    const QString photo = work + QStringLiteral("/photo.jpg");
    for (const QString& file : {song, photo, clip}) {
        QVERIFY(QFile(file).open(QIODevice::WriteOnly));
    }
    OpenGivenFiles(*toolbar.form, {song, photo, clip});
    QCOMPARE(toolbar.sandbox.slot(), QStringLiteral("Kvo.File.Open:%1;").arg(song));
    toolbar.sandbox.setSlot(QStringLiteral("Tbx.File.State:Stop;"));
    toolbar.form->ReadReg();
    QCOMPARE(toolbar.sandbox.slot(), QStringLiteral("Kvo.File.Open:%1;").arg(clip));
    QCOMPARE(toolbar.state().RequestedMode, mmVideo);
    QVERIFY(!toolbar.form->Queue().CanGoNext());
}

VELMO_TEST_MAIN(ToolbarGivenFileTest)
#include "toolbar_given_file_test.moc"
