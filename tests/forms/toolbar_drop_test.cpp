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

// The drag entering the toolbar, moving over it and, when it was taken, the drop, from a source
// that allows possible; the action the drop was taken by, none when it was refused.
std::optional<Qt::DropAction> DragAndDrop(ToolbarUnderTest& toolbar, const QMimeData& data,
                                          Qt::DropActions possible = Qt::CopyAction) {
    QWidget* window = toolbar.form.get();
    const QPoint over(70, 136);
    QDragEnterEvent enter(over, possible, &data, Qt::LeftButton, Qt::NoModifier);
    enter.setAccepted(false);
    QApplication::sendEvent(window, &enter);
    QDragMoveEvent move(over + QPoint(3, 0), possible, &data, Qt::LeftButton, Qt::NoModifier);
    move.setAccepted(false);
    QApplication::sendEvent(window, &move);
    if (!enter.isAccepted() || !move.isAccepted() || move.dropAction() != enter.dropAction()) {
        return std::nullopt;
    }
    QDropEvent drop(QPointF(over), possible, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(window, &drop);
    if (!drop.isAccepted()) {
        return std::nullopt;
    }
    return drop.dropAction();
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
    void aDropIsTakenAsACopyOrALinkNeverAMove_data();
    void aDropIsTakenAsACopyOrALinkNeverAMove();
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
    QVERIFY(DragAndDrop(dropped, *data).has_value());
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
    // A kind no module takes is left out of the queue, wherever it stands.
    std::unique_ptr<QMimeData> data(
        Files({MakeFile(toolbar, QStringLiteral("ship.xof")), first, second}));
    QVERIFY(DragAndDrop(toolbar, *data).has_value());
    QCOMPARE(toolbar.sandbox.slot(), QStringLiteral("Kvo.File.Open:%1;").arg(first));
    QCOMPARE(toolbar.state().RequestedMode, mmAudio);
    QCOMPARE(toolbar.label("lbFilename")->text(), QStringLiteral("song.ogg"));
}

void ToolbarDropTest::refusedDropsChangeNothing_data() {
    QTest::addColumn<QString>("kind");
    QTest::newRow("folder without media files") << "folder";
    QTest::newRow("text") << "text";
    QTest::newRow("web address") << "web";
    QTest::newRow("image, not routed") << "image";
    QTest::newRow("missing file") << "missing";
    QTest::newRow("only unrouted files") << "unrouted only";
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
                          MakeFile(toolbar, QStringLiteral("notes.txt"))}));
    }
    const Opened before = Opened::Of(toolbar);
    QVERIFY(!DragAndDrop(toolbar, *data).has_value());
    QVERIFY(Opened::Of(toolbar) == before);
}

void ToolbarDropTest::aDropThatChangesTheModeSwitchesOnTheNextTick() {
    ToolbarUnderTest toolbar;
    const QString path = MakeFile(toolbar, QStringLiteral("clip.mpeg"));
    std::unique_ptr<QMimeData> data(Files({path}));
    QVERIFY(DragAndDrop(toolbar, *data).has_value());
    QCOMPARE(toolbar.state().ActiveMode, mmNone);
    // No module takes the release message here: the switch goes on after its bound.
    toolbar.form->tmControlTimer();
    QCOMPARE(toolbar.state().ActiveMode, mmVideo);
    QCOMPARE(toolbar.sandbox.slot(), QStringLiteral("Kvo.File.Open:%1;").arg(path));
    QVERIFY(toolbar.image("imgSlider")->isVisible());
    QCOMPARE(toolbar.label("lbPlay")->text(), QStringLiteral(";"));
}

Q_DECLARE_METATYPE(Qt::DropActions)

// A move would let the source (a file manager) delete the file once it is dropped.
void ToolbarDropTest::aDropIsTakenAsACopyOrALinkNeverAMove_data() {
    QTest::addColumn<Qt::DropActions>("possible");
    QTest::addColumn<int>("taken");  // IgnoreAction: refused
    QTest::newRow("copy") << Qt::DropActions(Qt::CopyAction) << int(Qt::CopyAction);
    QTest::newRow("link") << Qt::DropActions(Qt::LinkAction) << int(Qt::LinkAction);
    QTest::newRow("copy or move") << (Qt::CopyAction | Qt::MoveAction) << int(Qt::CopyAction);
    QTest::newRow("link or move") << (Qt::LinkAction | Qt::MoveAction) << int(Qt::LinkAction);
    QTest::newRow("move only") << Qt::DropActions(Qt::MoveAction) << int(Qt::IgnoreAction);
}

void ToolbarDropTest::aDropIsTakenAsACopyOrALinkNeverAMove() {
    QFETCH(Qt::DropActions, possible);
    QFETCH(int, taken);
    ToolbarUnderTest toolbar;
    std::unique_ptr<QMimeData> data(Files({MakeFile(toolbar, QStringLiteral("clip.avi"))}));
    const Opened before = Opened::Of(toolbar);
    const std::optional<Qt::DropAction> action = DragAndDrop(toolbar, *data, possible);
    QCOMPARE(int(action.value_or(Qt::IgnoreAction)), taken);
    QCOMPARE(Opened::Of(toolbar) == before, taken == Qt::IgnoreAction);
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
