// Files dropped on the toolbar: routed exactly as a file confirmed in the open dialog, and
// everything that is not a local file of a routed kind refused.
#include <QMimeData>
#include <QUrl>

#include "support/desktop_steps.h"
#include "support/refused_path.h"

using namespace velmo;
using velmo::test::Outcome;
using velmo::test::ToolbarUnderTest;

namespace {

// The drag entering the toolbar and, when it was taken, the drop; whether it was taken.
bool DragAndDrop(ToolbarUnderTest& toolbar, const QMimeData& data) {
    QWidget* window = toolbar.form.get();
    const QPoint over(70, 136);
    QDragEnterEvent enter(over, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    enter.setAccepted(false);
    QApplication::sendEvent(window, &enter);
    if (!enter.isAccepted()) {
        return false;
    }
    QDropEvent drop(QPointF(over), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(window, &drop);
    return drop.isAccepted();
}

QMimeData* Files(const QStringList& paths) {
    auto* data = new QMimeData;
    QList<QUrl> urls;
    for (const QString& path : paths) {
        urls << QUrl::fromLocalFile(path);
    }
    data->setUrls(urls);
    return data;
}

QString MakeFile(const ToolbarUnderTest& toolbar, const QString& name) {
    const QString path = toolbar.sandbox.workFolder() + u'/' + name;
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    return path;
}

// Everything an open changes, dialog or drop.
struct Opened {
    Outcome outcome;
    std::string filePath;
    std::string fileExt;
    std::string moduleTag;
    int requestedMode;
    QString shownName;
    bool operator==(const Opened&) const = default;
    static Opened Of(const ToolbarUnderTest& t) {
        return {Outcome::Of(t),      t.state().FilePath,           t.state().FileExt,
                t.state().ModuleTag, int(t.state().RequestedMode), t.label("lbFilename")->text()};
    }
};

}  // namespace

class ToolbarDropTest : public QObject {
    Q_OBJECT

  private Q_SLOTS:
    void dropRoutesAsTheOpenDialog_data();
    void dropRoutesAsTheOpenDialog();
    void firstFileOfSeveralIsOpened();
    void refusedDropsChangeNothing_data();
    void refusedDropsChangeNothing();
    void aDropThatChangesTheModeSwitchesOnTheNextTick();
    void pathHoldingASemicolonIsRefused();
};

void ToolbarDropTest::dropRoutesAsTheOpenDialog_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("written");
    QTest::addColumn<int>("mode");
    QTest::newRow("video") << "Clip.AVI"
                           << "Kvo.File.Open:%1;" << int(mmVideo);
    QTest::newRow("audio") << "Rock & Roll.mp3"
                           << "Kvo.File.Open:%1;" << int(mmAudio);
    QTest::newRow("model the dialog does not offer") << "tank.md2"
                                                     << "Zyn.File.Open:%1;" << int(mm3D);
}

void ToolbarDropTest::dropRoutesAsTheOpenDialog() {
    QFETCH(QString, name);
    QFETCH(QString, written);
    QFETCH(int, mode);
    ToolbarUnderTest dropped;
    const QString path = MakeFile(dropped, name);
    std::unique_ptr<QMimeData> data(Files({path}));
    dropped.state().PlayState = psStopped;
    QVERIFY(DragAndDrop(dropped, *data));
    QCOMPARE(dropped.sandbox.slot(), written.arg(path));
    QCOMPARE(int(dropped.state().RequestedMode), mode);
    QCOMPARE(dropped.state().PlayState, psPlaying);

    ToolbarUnderTest confirmed;
    confirmed.state().PlayState = psStopped;
    confirmed.form->odOpenCanClose(path);
    QVERIFY(Opened::Of(dropped) == Opened::Of(confirmed));
}

void ToolbarDropTest::firstFileOfSeveralIsOpened() {
    ToolbarUnderTest toolbar;
    const QString first = MakeFile(toolbar, QStringLiteral("song.ogg"));
    const QString second = MakeFile(toolbar, QStringLiteral("clip.wmv"));
    std::unique_ptr<QMimeData> data(Files({first, second}));
    QVERIFY(DragAndDrop(toolbar, *data));
    QCOMPARE(toolbar.sandbox.slot(), QStringLiteral("Kvo.File.Open:%1;").arg(first));
    QCOMPARE(toolbar.state().RequestedMode, mmAudio);
    QCOMPARE(toolbar.label("lbFilename")->text(), QStringLiteral("song.ogg"));
}

void ToolbarDropTest::refusedDropsChangeNothing_data() {
    QTest::addColumn<QString>("kind");
    QTest::newRow("folder") << "folder";
    QTest::newRow("text") << "text";
    QTest::newRow("web address") << "web";
    QTest::newRow("image, not routed") << "image";
    QTest::newRow("missing file") << "missing";
    QTest::newRow("unrouted file before a routed one") << "unrouted first";
}

void ToolbarDropTest::refusedDropsChangeNothing() {
    QFETCH(QString, kind);
    ToolbarUnderTest toolbar;
    toolbar.sandbox.setSlot(QStringLiteral("Kvo.File.Position:7;"));
    auto data = std::make_unique<QMimeData>();
    const QString work = toolbar.sandbox.workFolder();
    if (kind == QStringLiteral("folder")) {
        QDir(work).mkpath(QStringLiteral("clips.avi"));
        data.reset(Files({work + QStringLiteral("/clips.avi")}));
    } else if (kind == QStringLiteral("text")) {
        data->setText(work + QStringLiteral("/clip.avi"));
    } else if (kind == QStringLiteral("web")) {
        data->setUrls({QUrl(QStringLiteral("https://example.org/clip.avi"))});
    } else if (kind == QStringLiteral("image")) {
        data.reset(Files({MakeFile(toolbar, QStringLiteral("photo.jpg"))}));
    } else if (kind == QStringLiteral("missing")) {
        data.reset(Files({work + QStringLiteral("/gone.avi")}));
    } else {
        data.reset(Files({MakeFile(toolbar, QStringLiteral("ship.xof")),
                          MakeFile(toolbar, QStringLiteral("clip.avi"))}));
    }
    const Opened before = Opened::Of(toolbar);
    QVERIFY(!DragAndDrop(toolbar, *data));
    QVERIFY(Opened::Of(toolbar) == before);
}

void ToolbarDropTest::aDropThatChangesTheModeSwitchesOnTheNextTick() {
    ToolbarUnderTest toolbar;
    const QString path = MakeFile(toolbar, QStringLiteral("clip.mpeg"));
    std::unique_ptr<QMimeData> data(Files({path}));
    QVERIFY(DragAndDrop(toolbar, *data));
    QCOMPARE(toolbar.state().ActiveMode, mmNone);
    // No module takes the release message here: the switch goes on after its bound.
    toolbar.form->tmControlTimer();
    QCOMPARE(toolbar.state().ActiveMode, mmVideo);
    QCOMPARE(toolbar.sandbox.slot(), QStringLiteral("Kvo.File.Open:%1;").arg(path));
    QVERIFY(toolbar.image("imgSlider")->isVisible());
    QCOMPARE(toolbar.label("lbPlay")->text(), QStringLiteral(";"));
}

void ToolbarDropTest::pathHoldingASemicolonIsRefused() {
    ToolbarUnderTest toolbar;
    test::ErrorLog errors;
    const QString path = test::MakeSemicolonFile(toolbar);
    std::unique_ptr<QMimeData> data(Files({path}));
    DragAndDrop(toolbar, *data);
    test::VerifyRefused(toolbar, errors, path);
}

VELMO_TEST_MAIN(ToolbarDropTest)
#include "toolbar_drop_test.moc"
