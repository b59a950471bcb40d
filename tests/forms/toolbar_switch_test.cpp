// Module switching end to end: real module processes release, start and take the open command.
#include <QElapsedTimer>
#include <cerrno>
#include <cstring>
#include <optional>
#include <thread>

#include "Tbx/dialogs/env.h"
#include "Tbx/dialogs/fx.h"
#include "Tbx/dialogs/texture.h"
#include "Tbx/dialogs/visual.h"
#include "Tbx/module_host/missing_modules.h"
#include "Tbx/module_host/module_launcher.h"
#include "support/color_dialog_steps.h"
#include "support/fault_watch.h"
#include "support/own_children.h"
#include "support/toolbar_modules.h"
#include "support/wired_toolbar.h"

using namespace velmo;
using velmo::test::ModuleFolder;
using velmo::test::ToolbarUnderTest;

namespace {

constexpr int kModuleTimeout = 5000;

QString Started(const char* tag, const QString& cwd) {
    return QStringLiteral("%1 start cwd=%2").arg(QLatin1String(tag), cwd);
}

QString Took(const char* tag, const QString& message) {
    return QStringLiteral("%1 took %2").arg(QLatin1String(tag), message);
}

// The media player's executable in the sandbox's modules folder, as the toolbar names it.
QString PlayerOf(const test::ToolbarSandbox& sandbox) {
    return QDir(sandbox.workFolder()).canonicalPath() + QStringLiteral("/modules/Kvo.exe");
}

}  // namespace

class ToolbarSwitchTest : public QObject {
    Q_OBJECT

  private Q_SLOTS:
    void startUpClearsTheSlotAndStartsThePlayer();
    void firstOpenOfAVideoRestartsThePlayer();
    void videoToModelToAudio();
    void videoToAudioRestartsThePlayer();
    void secondVideoDoesNotSwitch();
    void missingModuleIsReportedAndShowsStopped();
    void deletedSlotCountsAsOccupied();
    void workingFolderEndingInASeparator();
    void startUpWithoutModulesShowsOneBox();
    void aKilledPlayerIsNoticedAndTheNextOpenStartsAnother();
    void aPlayerThatExitsAtOnceIsExplained();
    void playAfterAFailedPlayerOpensTheLastFileAgain();
    void leavingThreeDHidesTheToolWindows();
};

void ToolbarSwitchTest::startUpClearsTheSlotAndStartsThePlayer() {
    test::ToolbarSandbox sandbox;
    ModuleFolder modules(sandbox.workFolder());
    sandbox.setSlot(QStringLiteral("Tbx.File.Length:99;"));
    test::WiredToolbar form(std::make_unique<test::RecordingWaveOut>());
    QCOMPARE(sandbox.slot(), QString());
    QTRY_VERIFY_WITH_TIMEOUT(modules.logged(Started("Kvo", sandbox.workFolder())), kModuleTimeout);
    QCOMPARE(form.State().AppDir, sandbox.workFolder().toStdString());
    QCOMPARE(form.State().MediaLength, 0);
}

void ToolbarSwitchTest::firstOpenOfAVideoRestartsThePlayer() {
    test::ToolbarSandbox sandbox;
    ModuleFolder modules(sandbox.workFolder());
    test::WiredToolbar form(std::make_unique<test::RecordingWaveOut>());
    form.show();
    const QString work = sandbox.workFolder();
    QTRY_VERIFY_WITH_TIMEOUT(modules.logged(Started("Kvo", work)), kModuleTimeout);

    // The new module may take the open at once: what it took is checked below.
    form.odOpenCanClose(QStringLiteral("/media/Clip.AVI"));
    form.tmControlTimer();
    // The start-up module took its release message and ended; a new one started in modules/.
    QTRY_VERIFY_WITH_TIMEOUT(modules.logged(Took("Kvo", QStringLiteral("Kvo.Window.Free:"))),
                             kModuleTimeout);
    QTRY_VERIFY_WITH_TIMEOUT(modules.logged(QStringLiteral("Kvo exit")), kModuleTimeout);
    QTRY_VERIFY_WITH_TIMEOUT(modules.logged(Started("Kvo", work + QStringLiteral("/modules"))),
                             kModuleTimeout);
    QTRY_VERIFY_WITH_TIMEOUT(
        modules.logged(Took("Kvo", QStringLiteral("Kvo.File.Open:/media/Clip.AVI;"))),
        kModuleTimeout);
    QCOMPARE(form.State().ActiveMode, mmVideo);
    QCOMPARE(form.findChild<GlyphLabel*>(QStringLiteral("lbPlay"))->text(), QStringLiteral(";"));
    for (const char* name :
         {"lbPlay", "lbStop", "lbVolume", "lbRepeat", "imgSlider", "imgVolume"}) {
        QVERIFY2(form.findChild<QWidget*>(QString::fromLatin1(name))->isEnabled(), name);
    }
    for (const char* name : {"lbLast", "lbNext", "lbSave"}) {
        QVERIFY2(!form.findChild<QWidget*>(QString::fromLatin1(name))->isEnabled(), name);
    }
    QVERIFY(form.findChild<QWidget*>(QStringLiteral("imgSlider"))->isVisibleTo(&form));
    for (const char* name : {"img3D", "lbFilename", "imgFileName"}) {
        QVERIFY2(!form.findChild<QWidget*>(QString::fromLatin1(name))->isVisibleTo(&form), name);
    }
}

void ToolbarSwitchTest::videoToModelToAudio() {
    test::ToolbarSandbox sandbox;
    ModuleFolder modules(sandbox.workFolder());
    test::WiredToolbar form(std::make_unique<test::RecordingWaveOut>());
    form.show();
    const QString inModules = sandbox.workFolder() + QStringLiteral("/modules");
    QTRY_VERIFY_WITH_TIMEOUT(modules.logged(Started("Kvo", sandbox.workFolder())), kModuleTimeout);
    form.odOpenCanClose(QStringLiteral("/media/a.avi"));
    form.tmControlTimer();
    QTRY_VERIFY_WITH_TIMEOUT(
        modules.logged(Took("Kvo", QStringLiteral("Kvo.File.Open:/media/a.avi;"))), kModuleTimeout);
    // The switch may still wait for the start-up module, which took the open before its release.
    QTRY_COMPARE(form.State().ActiveMode, mmVideo);

    form.odOpenCanClose(QStringLiteral("/models/ship.x"));
    form.tmControlTimer();
    QTRY_VERIFY_WITH_TIMEOUT(modules.logged(Started("Zyn", inModules)), kModuleTimeout);
    QTRY_VERIFY_WITH_TIMEOUT(
        modules.logged(Took("Zyn", QStringLiteral("Zyn.File.Open:/models/ship.x;"))),
        kModuleTimeout);
    QCOMPARE(form.State().ActiveMode, mm3D);
    QCOMPARE(form.State().ModuleTag, std::string("Zyn"));
    auto* thumb = form.findChild<QWidget*>(QStringLiteral("imgSlider"));
    auto* mute = form.findChild<QWidget*>(QStringLiteral("lbVolume"));
    auto* zoom = form.findChild<QWidget*>(QStringLiteral("imgVolume"));
    QVERIFY(!thumb->isVisibleTo(&form) && !thumb->isEnabled());
    QVERIFY(!mute->isVisibleTo(&form) && mute->isEnabled());
    QCOMPARE(zoom->toolTip(), QStringLiteral("Приближение"));
    QVERIFY(!form.findChild<QWidget*>(QStringLiteral("lbRepeat"))->isEnabled());
    for (const char* name : {"img3D", "lbVisual", "lbTexture", "lbFX", "lbEnv"}) {
        QVERIFY2(form.findChild<QWidget*>(QString::fromLatin1(name))->isVisibleTo(&form), name);
    }

    form.odOpenCanClose(QStringLiteral("/music/song.mp3"));
    form.tmControlTimer();
    QTRY_VERIFY_WITH_TIMEOUT(modules.logged(Took("Zyn", QStringLiteral("Zyn.Window.Free:"))),
                             kModuleTimeout);
    QTRY_VERIFY_WITH_TIMEOUT(
        modules.logged(Took("Kvo", QStringLiteral("Kvo.File.Open:/music/song.mp3;"))),
        kModuleTimeout);
    QCOMPARE(form.State().ActiveMode, mmAudio);
    for (const char* name : {"imgFileName", "lbFilename", "imgSlider", "lbVolume"}) {
        QVERIFY2(form.findChild<QWidget*>(QString::fromLatin1(name))->isVisibleTo(&form), name);
    }
    QVERIFY(!form.findChild<QWidget*>(QStringLiteral("img3D"))->isVisibleTo(&form));
    QCOMPARE(zoom->toolTip(), QStringLiteral("Громкость"));
}

void ToolbarSwitchTest::videoToAudioRestartsThePlayer() {
    test::ToolbarSandbox sandbox;
    ModuleFolder modules(sandbox.workFolder());
    test::WiredToolbar form(std::make_unique<test::RecordingWaveOut>());
    const QString inModules = sandbox.workFolder() + QStringLiteral("/modules");
    form.odOpenCanClose(QStringLiteral("/media/a.avi"));
    form.tmControlTimer();
    QTRY_VERIFY_WITH_TIMEOUT(
        modules.logged(Took("Kvo", QStringLiteral("Kvo.File.Open:/media/a.avi;"))), kModuleTimeout);
    // The switch may still wait for the start-up module, which took the open before its release.
    QTRY_COMPARE(form.State().ActiveMode, mmVideo);
    form.odOpenCanClose(QStringLiteral("/music/b.ogg"));
    form.tmControlTimer();
    QTRY_VERIFY_WITH_TIMEOUT(
        modules.logged(Took("Kvo", QStringLiteral("Kvo.File.Open:/music/b.ogg;"))), kModuleTimeout);
    QTRY_COMPARE(form.State().ActiveMode, mmAudio);
    QTRY_COMPARE(modules.count(Started("Kvo", inModules)), 2);
    QTRY_COMPARE(modules.count(QStringLiteral("Kvo exit")), 2);
}

void ToolbarSwitchTest::secondVideoDoesNotSwitch() {
    test::ToolbarSandbox sandbox;
    ModuleFolder modules(sandbox.workFolder());
    test::WiredToolbar form(std::make_unique<test::RecordingWaveOut>());
    form.odOpenCanClose(QStringLiteral("/media/a.avi"));
    form.tmControlTimer();
    QTRY_VERIFY_WITH_TIMEOUT(
        modules.logged(Took("Kvo", QStringLiteral("Kvo.File.Open:/media/a.avi;"))), kModuleTimeout);
    // The switch may still wait for the start-up module, which took the open before its release.
    QTRY_COMPARE(form.State().ActiveMode, mmVideo);
    form.odOpenCanClose(QStringLiteral("/media/b.wmv"));
    form.tmControlTimer();
    QTRY_VERIFY_WITH_TIMEOUT(
        modules.logged(Took("Kvo", QStringLiteral("Kvo.File.Open:/media/b.wmv;"))), kModuleTimeout);
    QTRY_COMPARE(modules.count(QStringLiteral("Kvo exit")), 1);
    QCOMPARE(modules.count(Started("Kvo", sandbox.workFolder() + QStringLiteral("/modules"))), 1);
}

void ToolbarSwitchTest::missingModuleIsReportedAndShowsStopped() {
    ToolbarUnderTest toolbar;
    test::ErrorLog errors;
    toolbar.form->odOpenCanClose(QStringLiteral("/media/a.avi"));
    // No module runs to take a release: the switch goes on at once.
    toolbar.form->tmControlTimer();
    toolbar.form->tmControlTimer();
    const QString missing =
        QDir(toolbar.sandbox.workFolder()).filePath(QStringLiteral("modules/Kvo.exe"));
    QCOMPARE(errors.texts.size(), 1);
    // It names the path and the system's reason, in the toolbar's language.
    QVERIFY2(errors.texts.front().startsWith(
                 StartFailedText(missing.toStdString(), std::strerror(ENOENT))),
             qPrintable(errors.texts.front()));
    QVERIFY(errors.texts.front().startsWith(
        QStringLiteral("Не удалось запустить модуль «%1»: ").arg(missing)));
    // It says where the modules were looked for, and how to start the toolbar to find them.
    QVERIFY2(errors.texts.front().contains(MissingModulesAdvice(
                 QFileInfo(missing).path(), {QStringLiteral("Kvo.exe"), QStringLiteral("Hux.exe")},
                 InstalledToolbarFolder())),
             qPrintable(errors.texts.front()));
    QVERIFY(errors.texts.front().contains(QStringLiteral("Запустите Velmo из меню")));
    // The start-up failure and this one name the same path: one box, one text.
    QCOMPARE(test::ErrorLog::OpenBoxes(), 1);
    QCOMPARE(toolbar.state().PlayState, psStopped);
    QCOMPARE(toolbar.label("lbPlay")->text(), QStringLiteral("4"));
    QCOMPARE(toolbar.label("lbStop")->color(), clRed);
    QCOMPARE(toolbar.sandbox.slot(), QStringLiteral("Kvo.File.Open:/media/a.avi;"));
    // The next open of any kind tries again.
    toolbar.form->odOpenCanClose(QStringLiteral("/media/b.avi"));
    toolbar.form->tmControlTimer();
    QCOMPARE(errors.texts.size(), 2);
}

void ToolbarSwitchTest::deletedSlotCountsAsOccupied() {
    std::optional<test::StandInModules> running;
    ToolbarUnderTest toolbar(
        [&](const test::ToolbarSandbox& sandbox) { running.emplace(sandbox.workFolder()); });
    const QString slot = toolbar.sandbox.slotPath();
    toolbar.form->odOpenCanClose(QStringLiteral("/media/a.avi"));
    // Someone deletes the value instead of emptying it: that does not end the wait.
    std::atomic<bool> done{false};
    std::thread deleter([&] {
        while (!done) {
            QFile::remove(slot);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    });
    test::TickWatch ticks(*toolbar.form);
    QTest::qWait(500);
    done = true;
    deleter.join();
    QCOMPARE(toolbar.state().ActiveMode, mmNone);
    QVERIFY(ticks.Ticks() >= 5);
    // Once the value is present and empty, the open goes out.
    toolbar.sandbox.setSlot(QString());
    QTRY_COMPARE(toolbar.state().ActiveMode, mmVideo);
    QCOMPARE(toolbar.sandbox.slot(), QStringLiteral("Kvo.File.Open:/media/a.avi;"));
}

void ToolbarSwitchTest::workingFolderEndingInASeparator() {
    test::ToolbarSandbox sandbox;
    ModuleFolder modules(sandbox.workFolder());
    test::WiredToolbar form(std::make_unique<test::RecordingWaveOut>());
    form.State().AppDir = sandbox.workFolder().toStdString() + "/";
    form.odOpenCanClose(QStringLiteral("/models/ship.x"));
    form.tmControlTimer();
    // The joined path holds two separators in a row, which the system takes as one.
    QTRY_VERIFY_WITH_TIMEOUT(
        modules.logged(Started("Zyn", sandbox.workFolder() + QStringLiteral("/modules"))),
        kModuleTimeout);
}

void ToolbarSwitchTest::startUpWithoutModulesShowsOneBox() {
    test::ToolbarSandbox sandbox;
    ModuleFolder modules(sandbox.workFolder(), false);
    test::ErrorLog errors;
    test::WiredToolbar form(std::make_unique<test::RecordingWaveOut>());
    form.show();
    QTest::qWait(200);
    const QString missing = QDir(sandbox.workFolder()).filePath(QStringLiteral("modules/Kvo.exe"));
    QCOMPARE(errors.texts.size(), 1);
    QVERIFY2(errors.texts.front().contains(missing), qPrintable(errors.texts.front()));
    QCOMPARE(test::ErrorLog::OpenBoxes(), 1);
    QVERIFY(modules.log().isEmpty());
    QCOMPARE(sandbox.slot(), QString());
}

void ToolbarSwitchTest::aKilledPlayerIsNoticedAndTheNextOpenStartsAnother() {
    test::ToolbarSandbox sandbox;
    ModuleFolder modules(sandbox.workFolder());
    test::WiredToolbar form(std::make_unique<test::RecordingWaveOut>());
    form.show();
    const QString player = PlayerOf(sandbox);
    QTRY_VERIFY_WITH_TIMEOUT(modules.logged(Started("Kvo", sandbox.workFolder())), kModuleTimeout);
    form.odOpenCanClose(QStringLiteral("/music/a.ogg"));
    form.tmControlTimer();
    // The start-up player has gone and its successor plays the file.
    QTRY_COMPARE(form.State().ActiveMode, mmAudio);
    QTRY_COMPARE_WITH_TIMEOUT(form.State().MediaLength, 10000, kModuleTimeout);
    QTRY_VERIFY2(test::ProcessesOf(player).size() == 1, qPrintable(modules.log().join(u'|')));
    QCOMPARE(form.State().PlayState, psPlaying);

    test::ErrorLog errors;
    ::kill(test::ProcessesOf(player).front(), SIGKILL);
    QTRY_COMPARE(form.State().PlayState, psStopped);
    QTRY_COMPARE(form.findChild<GlyphLabel*>(QStringLiteral("lbStop"))->color(), clRed);
    QCOMPARE(errors.texts,
             QStringList{QStringLiteral("Модуль «%1» аварийно завершился (сигнал %2: %3).")
                             .arg(player)
                             .arg(SIGKILL)
                             .arg(QString::fromLocal8Bit(::strsignal(SIGKILL)).toLower())});
    QCOMPARE(test::ErrorLog::OpenBoxes(), 1);

    // The same kind of file again: a new player starts and plays it. (The start-up player may
    // have taken the first open too before its release, and reported a length of its own.)
    const QString length = QStringLiteral("Kvo report Tbx.File.Length:10000;");
    const int lengths = modules.count(length);
    form.odOpenCanClose(QStringLiteral("/music/b.ogg"));
    QTRY_VERIFY_WITH_TIMEOUT(
        modules.logged(Took("Kvo", QStringLiteral("Kvo.File.Open:/music/b.ogg;"))), kModuleTimeout);
    QCOMPARE(modules.count(Started("Kvo", sandbox.workFolder() + QStringLiteral("/modules"))), 2);
    QTRY_COMPARE(modules.count(length), lengths + 1);
    QCOMPARE(form.State().ActiveMode, mmAudio);
    QCOMPARE(form.State().PlayState, psPlaying);
    QCOMPARE(test::ProcessesOf(player).size(), 1);
}

// A player that fails at once: its end is explained in one box, the toolbar shows the stopped
// state, and the next open starts another.
void ToolbarSwitchTest::aPlayerThatExitsAtOnceIsExplained() {
    test::ToolbarSandbox sandbox;
    const QString folder = sandbox.workFolder() + QStringLiteral("/modules");
    QVERIFY(QDir().mkpath(folder));
    const QString starts = sandbox.workFolder() + QStringLiteral("/starts.log");
    const QString player = QDir(folder).canonicalPath() + QStringLiteral("/Kvo.exe");
    {
        QFile script(player);
        QVERIFY(script.open(QIODevice::WriteOnly));
        script.write(
            QStringLiteral("#!/bin/sh\necho started >> '%1'\nexit 3\n").arg(starts).toUtf8());
    }
    QFile::setPermissions(player, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    const auto startCount = [&] {
        QFile log(starts);
        return log.open(QIODevice::ReadOnly) ? int(log.readAll().count('\n')) : 0;
    };
    test::ErrorLog errors;
    test::WiredToolbar form(std::make_unique<test::RecordingWaveOut>());
    form.show();
    QTRY_COMPARE(startCount(), 1);
    // The start-up player's failure is told at start-up, in one box.
    const QStringList explained{
        QStringLiteral("Модуль «%1» завершился с ошибкой (код выхода 3).").arg(player)};
    QTRY_COMPARE(errors.texts, explained);
    QCOMPARE(test::ErrorLog::OpenBoxes(), 1);
    errors.texts.clear();

    form.odOpenCanClose(QStringLiteral("/media/a.avi"));
    QTRY_COMPARE(form.State().PlayState, psStopped);
    QTRY_COMPARE(errors.texts, explained);
    QCOMPARE(test::ErrorLog::OpenBoxes(), 1);
    QCOMPARE(form.State().ActiveMode, mmNone);
    QTRY_COMPARE(form.findChild<GlyphLabel*>(QStringLiteral("lbStop"))->color(), clRed);
    QCOMPARE(startCount(), 2);

    form.odOpenCanClose(QStringLiteral("/media/b.avi"));
    QTRY_COMPARE(startCount(), 3);
}

// Play in no mode after a failure starts a player again with the last file, as its open did,
// and leaves no play command in the slot for nobody.
void ToolbarSwitchTest::playAfterAFailedPlayerOpensTheLastFileAgain() {
    test::ToolbarSandbox sandbox;
    ModuleFolder modules(sandbox.workFolder());
    TfTbx form(std::make_unique<test::RecordingWaveOut>());
    form.show();
    const QString player = PlayerOf(sandbox);
    const QString open = QStringLiteral("Kvo.File.Open:/music/a.ogg;");
    form.odOpenCanClose(QStringLiteral("/music/a.ogg"));
    QTRY_VERIFY_WITH_TIMEOUT(modules.logged(Took("Kvo", open)), kModuleTimeout);
    QTRY_COMPARE(form.State().ActiveMode, mmAudio);
    QTRY_COMPARE(test::ProcessesOf(player).size(), std::size_t{1});

    test::ErrorLog errors;
    ::kill(test::ProcessesOf(player).front(), SIGKILL);
    QTRY_COMPARE(form.State().ActiveMode, mmNone);
    QCOMPARE(errors.texts.size(), 1);
    const int took = modules.count(Took("Kvo", open));
    form.lbPlayClick();
    QTRY_COMPARE_WITH_TIMEOUT(modules.count(Took("Kvo", open)), took + 1, kModuleTimeout);
    QTRY_COMPARE(form.State().ActiveMode, mmAudio);
    QCOMPARE(form.State().PlayState, psPlaying);
    QVERIFY(!modules.logged(Took("Kvo", QStringLiteral("Kvo.File.State:Play;"))));
    QVERIFY(sandbox.slot() != QStringLiteral("Kvo.File.State:Play;"));
}

void ToolbarSwitchTest::leavingThreeDHidesTheToolWindows() {
    test::ToolbarSandbox sandbox;
    ModuleFolder modules(sandbox.workFolder());
    test::WiredToolbar form(std::make_unique<test::RecordingWaveOut>());
    TfVisual visual(&form, form.Turns());
    TfTexture texture(&form);
    TfFX fx(&form);
    TfEnv env(&form, form.Turns());
    form.SetToolWindows({&visual, &texture, &fx, &env});
    form.show();
    const QString red = QStringLiteral("Zyn.Object.Diffuse:255;");
    form.odOpenCanClose(QStringLiteral("/models/ship.x"));
    form.tmControlTimer();
    QTRY_VERIFY_WITH_TIMEOUT(
        modules.logged(Took("Zyn", QStringLiteral("Zyn.File.Open:/models/ship.x;"))),
        kModuleTimeout);
    form.lbVisualClick();
    form.lbEnvClick();
    velmo::testing::ChooseColor(visual, QStringLiteral("stDiffuse"), QColor(255, 0, 0));
    QTRY_VERIFY_WITH_TIMEOUT(modules.logged(Took("Zyn", red)), kModuleTimeout);

    form.odOpenCanClose(QStringLiteral("/music/song.mp3"));
    form.tmControlTimer();
    QTRY_VERIFY_WITH_TIMEOUT(
        modules.logged(Took("Kvo", QStringLiteral("Kvo.File.Open:/music/song.mp3;"))),
        kModuleTimeout);
    for (QWidget* window : std::initializer_list<QWidget*>{&visual, &texture, &fx, &env}) {
        QVERIFY2(!window->isVisible(), qPrintable(window->windowTitle()));
    }
    // Nothing of the dialogs reaches the slot while the player plays.
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < velmo::testing::kSeveralTicksMs) {
        QVERIFY2(!sandbox.slot().startsWith(QStringLiteral("Zyn.")), qPrintable(sandbox.slot()));
        QTest::qWait(5);
    }

    const int sent = modules.count(Took("Zyn", red));
    form.odOpenCanClose(QStringLiteral("/models/ship.x"));
    form.tmControlTimer();
    form.lbVisualClick();
    QVERIFY(visual.isVisible());
    QCOMPARE(visual.ColorTarget, mcDiffuse);
    QTRY_VERIFY_WITH_TIMEOUT(modules.count(Took("Zyn", red)) > sent, kModuleTimeout);
}

VELMO_TEST_MAIN(ToolbarSwitchTest)
#include "toolbar_switch_test.moc"
