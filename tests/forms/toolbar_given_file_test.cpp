// Files given on the command line ("Open with"): named by the arguments, then opened as if
// confirmed together in the open dialog, which comes back on the first.
#include <fcntl.h>
#include <unistd.h>

#include <QBuffer>
#include <QFileDialog>
#include <QLineEdit>
#include <QScopeGuard>

#include "Tbx/desktop/given_file.h"
#include "Tbx/desktop/hand_over_message.h"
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
    void givenNameNotUtf8OpensTheFileItNames_data();
    void givenNameNotUtf8OpensTheFileItNames();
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

// A name in Latin-1 ("café" with the byte 0xE9): the module is sent the bytes that name the
// file, whether the toolbar was started with it or was handed it by a later start.
void ToolbarGivenFileTest::givenNameNotUtf8OpensTheFileItNames_data() {
    QTest::addColumn<bool>("handedOver");
    QTest::newRow("command line") << false;
    QTest::newRow("handed over") << true;
}

void ToolbarGivenFileTest::givenNameNotUtf8OpensTheFileItNames() {
    QFETCH(bool, handedOver);
    ToolbarUnderTest toolbar;
    test::ErrorLog errors;
    const QByteArray name = QByteArrayLiteral("caf\xe9.mp3");
    const QByteArray path = toolbar.sandbox.workFolder().toUtf8() + '/' + name;
    const int made = ::open(path.constData(), O_WRONLY | O_CREAT | O_EXCL, 0644);
    QVERIFY(made >= 0);
    ::close(made);
    // Qt reads the folder's names as UTF-8 and could not remove this one.
    const auto removed = qScopeGuard([&] { ::unlink(path.constData()); });
    std::array<char*, 2> argv = {const_cast<char*>("velmo"), const_cast<char*>(name.data())};
    QStringList given = GivenFiles(ArgumentsAsGiven(int(argv.size()), argv.data()));
    if (handedOver) {
        QBuffer device;
        device.setData(HandOverMessage(given));
        device.open(QIODevice::ReadOnly);
        HandOverReader reader;
        QCOMPARE(reader.Feed(device), HandOverReader::Step::kWhole);
        given = reader.Paths();
    }
    OpenGivenFiles(*toolbar.form, given);
    QCOMPARE(errors.texts.value(0), QString());
    QCOMPARE(toolbar.sandbox.slotBytes(), "Kvo.File.Open:" + path + ';');
    QCOMPARE(toolbar.state().FilePath, path.toStdString());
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
