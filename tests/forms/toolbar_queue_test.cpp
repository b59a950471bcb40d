// The play queue: files opened together (the open dialog, a drop of files or a folder) play one
// after another at the end of playback with repeat off, N and P go to the next and previous, a
// file the module cannot play is skipped, and a new open replaces the queue.
#include <QFileDialog>
#include <QMimeData>
#include <QUrl>

#include "Tbx/errors/error_sink.h"
#include "support/desktop_steps.h"
#include "support/modal_dialog.h"

using namespace velmo;
using velmo::test::ErrorLog;
using velmo::test::ToolbarUnderTest;

namespace {

QString MakeFile(const QString& folder, const QString& name) {
    QDir().mkpath(folder);
    const QString path = folder + u'/' + name;
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        qFatal("cannot make a test file");
    }
    return path;
}

QString Opened(const QString& tag, const QString& path) {
    return tag + QStringLiteral(".File.Open:%1;").arg(path);
}

// The module's report, taken on the next tick's poll.
void Report(ToolbarUnderTest& toolbar, const QString& report) {
    toolbar.sandbox.setSlot(report);
    toolbar.form->ReadReg();
}

void Drop(ToolbarUnderTest& toolbar, const QStringList& paths) {
    QMimeData data;
    QList<QUrl> urls;
    for (const QString& path : paths) {
        urls << QUrl::fromLocalFile(path);
    }
    data.setUrls(urls);
    const QPoint over(70, 136);
    QDragEnterEvent enter(over, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(toolbar.form.get(), &enter);
    QDropEvent drop(QPointF(over), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(toolbar.form.get(), &drop);
}

// The toolbar with repeat off, as a user who wants the queue played through sets it.
struct QueueToolbar : ToolbarUnderTest {
    QueueToolbar() { state().RepeatOn = false; }
    QString folder(const QString& name = QStringLiteral("album")) const {
        return sandbox.workFolder() + u'/' + name;
    }
};

}  // namespace

class ToolbarQueueTest : public QObject {
    Q_OBJECT

  private Q_SLOTS:
    void filesPickedTogetherPlayInNameOrder();
    void droppedFolderQueuesItsMediaFilesInNameOrder();
    void endWithRepeatOnPlaysTheFileAgain();
    void aClosedWindowStopsWithoutMovingOn();
    void nextAndPreviousKeysWalkTheQueue();
    void aFileTheModuleCannotPlayIsSkipped();
    void aRefusedPathIsSkippedWithItsBox();
    void aNewOpenReplacesTheQueue();
    void anOpenOfNothingRoutedKeepsTheQueue();
};

void ToolbarQueueTest::filesPickedTogetherPlayInNameOrder() {
    QueueToolbar toolbar;
    const QString song = MakeFile(toolbar.folder(), QStringLiteral("2 song.ogg"));
    const QString clip = MakeFile(toolbar.folder(), QStringLiteral("10 clip.avi"));
    const QString model = MakeFile(toolbar.folder(), QStringLiteral("11 ship.x"));
    velmo::testing::WhenModal<QFileDialog>([&](QFileDialog* dialog) {
        // Typed out of order: the queue follows the names.
        velmo::testing::TypeFileName(dialog,
                                     QStringLiteral("\"%1\" \"%2\" \"%3\"").arg(model, song, clip));
    });
    QTest::mouseClick(toolbar.label("lbOpen"), Qt::LeftButton);
    QCOMPARE(toolbar.sandbox.slot(), Opened(QStringLiteral("Kvo"), song));
    QCOMPARE(toolbar.state().RequestedMode, mmAudio);

    Report(toolbar, QStringLiteral("Tbx.File.State:Stop;"));
    QCOMPARE(toolbar.sandbox.slot(), Opened(QStringLiteral("Kvo"), clip));
    QCOMPARE(toolbar.state().RequestedMode, mmVideo);
    QCOMPARE(toolbar.state().PlayState, psPlaying);

    Report(toolbar, QStringLiteral("Tbx.File.State:Stop;"));
    QCOMPARE(toolbar.sandbox.slot(), Opened(QStringLiteral("Zyn"), model));
    QCOMPARE(toolbar.state().RequestedMode, mm3D);

    // After the last file, the stopped state, as without a queue.
    Report(toolbar, QStringLiteral("Tbx.File.State:Stop;"));
    QCOMPARE(toolbar.sandbox.slot(), QString());
    QCOMPARE(toolbar.state().PlayState, psStopped);
}

void ToolbarQueueTest::droppedFolderQueuesItsMediaFilesInNameOrder() {
    QueueToolbar toolbar;
    const QString album = toolbar.folder();
    const QString second = MakeFile(album, QStringLiteral("Track 2.mp3"));
    const QString tenth = MakeFile(album, QStringLiteral("track 10.wav"));
    MakeFile(album, QStringLiteral("cover.jpg"));
    MakeFile(album, QStringLiteral(".hidden.mp3"));
    MakeFile(album + QStringLiteral("/bonus"), QStringLiteral("1 extra.mp3"));
    const QString loose =
        MakeFile(toolbar.folder(QStringLiteral("loose")), QStringLiteral("z.avi"));
    Drop(toolbar, {album, loose});
    QCOMPARE(toolbar.sandbox.slot(), Opened(QStringLiteral("Kvo"), second));
    Report(toolbar, QStringLiteral("Tbx.File.State:Stop;"));
    QCOMPARE(toolbar.sandbox.slot(), Opened(QStringLiteral("Kvo"), tenth));
    Report(toolbar, QStringLiteral("Tbx.File.State:Stop;"));
    QCOMPARE(toolbar.sandbox.slot(), Opened(QStringLiteral("Kvo"), loose));
    QVERIFY(!toolbar.form->Queue().CanGoNext());
}

void ToolbarQueueTest::endWithRepeatOnPlaysTheFileAgain() {
    QueueToolbar toolbar;
    toolbar.state().RepeatOn = true;
    const QString first = MakeFile(toolbar.folder(), QStringLiteral("a.ogg"));
    MakeFile(toolbar.folder(), QStringLiteral("b.ogg"));
    Drop(toolbar, {toolbar.folder()});
    QCOMPARE(toolbar.sandbox.slot(), Opened(QStringLiteral("Kvo"), first));
    toolbar.sandbox.setSlot(QString());
    Report(toolbar, QStringLiteral("Tbx.File.State:Stop;"));
    QCOMPARE(toolbar.sandbox.slot(), QStringLiteral("Kvo.File.Position:0;"));
    QCOMPARE(toolbar.state().FilePath, first.toStdString());
    QVERIFY(toolbar.form->Queue().CanGoNext());
}

void ToolbarQueueTest::aClosedWindowStopsWithoutMovingOn() {
    for (const bool repeat : {false, true}) {
        QueueToolbar toolbar;
        toolbar.state().RepeatOn = repeat;
        const QString first = MakeFile(toolbar.folder(), QStringLiteral("a.avi"));
        MakeFile(toolbar.folder(), QStringLiteral("b.avi"));
        Drop(toolbar, {toolbar.folder()});
        QCOMPARE(toolbar.sandbox.slot(), Opened(QStringLiteral("Kvo"), first));
        toolbar.sandbox.setSlot(QString());
        Report(toolbar, QStringLiteral("Tbx.Window.Closed:;"));
        QCOMPARE(toolbar.sandbox.slot(), QString());
        QCOMPARE(toolbar.state().PlayState, psStopped);
        QCOMPARE(toolbar.state().FilePath, first.toStdString());
        QVERIFY(toolbar.form->Queue().CanGoNext());
    }
}

void ToolbarQueueTest::nextAndPreviousKeysWalkTheQueue() {
    QueueToolbar toolbar;
    const QString a = MakeFile(toolbar.folder(), QStringLiteral("a.ogg"));
    const QString b = MakeFile(toolbar.folder(), QStringLiteral("b.ogg"));
    Drop(toolbar, {toolbar.folder()});
    QTest::keyClick(toolbar.form.get(), Qt::Key_P);
    QCOMPARE(toolbar.sandbox.slot(), Opened(QStringLiteral("Kvo"), a));
    QTest::keyClick(toolbar.form.get(), Qt::Key_N);
    QCOMPARE(toolbar.sandbox.slot(), Opened(QStringLiteral("Kvo"), b));
    // At the last file N does nothing.
    toolbar.sandbox.setSlot(QString());
    QTest::keyClick(toolbar.form.get(), Qt::Key_N);
    QCOMPARE(toolbar.sandbox.slot(), QString());
    QTest::keyClick(toolbar.form.get(), Qt::Key_P);
    QCOMPARE(toolbar.sandbox.slot(), Opened(QStringLiteral("Kvo"), a));
    // The skip glyphs stay as they are: the queue adds no button.
    QVERIFY(!toolbar.label("lbNext")->isEnabled());
    QVERIFY(!toolbar.label("lbLast")->isEnabled());
}

void ToolbarQueueTest::aFileTheModuleCannotPlayIsSkipped() {
    QueueToolbar toolbar;
    ErrorLog errors;
    MakeFile(toolbar.folder(), QStringLiteral("1.ogg"));
    const QString broken = MakeFile(toolbar.folder(), QStringLiteral("2.ogg"));
    const QString third = MakeFile(toolbar.folder(), QStringLiteral("3.ogg"));
    Drop(toolbar, {toolbar.folder()});
    Report(toolbar, QStringLiteral("Tbx.File.State:Stop;"));
    QCOMPARE(toolbar.sandbox.slot(), Opened(QStringLiteral("Kvo"), broken));
    RunReporting([&] { Report(toolbar, QStringLiteral("Tbx.File.Error:2.ogg: no sound;")); });
    QCOMPARE(toolbar.sandbox.slot(), Opened(QStringLiteral("Kvo"), third));
    QCOMPARE(toolbar.state().PlayState, psPlaying);
    QCOMPARE(errors.texts, QStringList{QStringLiteral("2.ogg: no sound.")});
    // Left out: previous goes back past it.
    QTest::keyClick(toolbar.form.get(), Qt::Key_P);
    QCOMPARE(toolbar.state().FilePath, (toolbar.folder() + QStringLiteral("/1.ogg")).toStdString());
}

void ToolbarQueueTest::aRefusedPathIsSkippedWithItsBox() {
    QueueToolbar toolbar;
    ErrorLog errors;
    const QString refused = MakeFile(toolbar.folder(), QStringLiteral("1;live.ogg"));
    const QString next = MakeFile(toolbar.folder(), QStringLiteral("2.ogg"));
    Drop(toolbar, {toolbar.folder()});
    QCOMPARE(toolbar.sandbox.slot(), Opened(QStringLiteral("Kvo"), next));
    QCOMPARE(errors.texts.size(), 1);
    QVERIFY2(errors.texts.front().contains(refused), qPrintable(errors.texts.front()));
    QVERIFY(!toolbar.form->Queue().CanGoPrevious());
}

void ToolbarQueueTest::aNewOpenReplacesTheQueue() {
    QueueToolbar toolbar;
    MakeFile(toolbar.folder(), QStringLiteral("a.ogg"));
    MakeFile(toolbar.folder(), QStringLiteral("b.ogg"));
    Drop(toolbar, {toolbar.folder()});
    const QString clip = MakeFile(toolbar.folder(QStringLiteral("other")), QStringLiteral("c.avi"));
    Drop(toolbar, {clip});
    QCOMPARE(toolbar.sandbox.slot(), Opened(QStringLiteral("Kvo"), clip));
    QVERIFY(!toolbar.form->Queue().CanGoNext());
    QVERIFY(!toolbar.form->Queue().CanGoPrevious());
    Report(toolbar, QStringLiteral("Tbx.File.State:Stop;"));
    QCOMPARE(toolbar.sandbox.slot(), QString());
    QCOMPARE(toolbar.state().PlayState, psStopped);
}

void ToolbarQueueTest::anOpenOfNothingRoutedKeepsTheQueue() {
    QueueToolbar toolbar;
    MakeFile(toolbar.folder(), QStringLiteral("a.ogg"));
    const QString b = MakeFile(toolbar.folder(), QStringLiteral("b.ogg"));
    Drop(toolbar, {toolbar.folder()});
    QVERIFY(!toolbar.form->OpenFiles(
        {MakeFile(toolbar.folder(QStringLiteral("p")), QStringLiteral("photo.jpg"))}));
    Report(toolbar, QStringLiteral("Tbx.File.State:Stop;"));
    QCOMPARE(toolbar.sandbox.slot(), Opened(QStringLiteral("Kvo"), b));
}

VELMO_TEST_MAIN(ToolbarQueueTest)
#include "toolbar_queue_test.moc"
