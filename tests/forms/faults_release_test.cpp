// A module that never takes its release message: the switch waits without blocking the toolbar,
// lets no click write over the release, starts no second module, tells the user once past its
// bound, and sends the open as soon as the old module is gone.
#include <signal.h>
#include <unistd.h>

#include <QFile>
#include <QtTest>

#include "Tbx/desktop/toolbar_remote.h"
#include "Tbx/module_host/module_switch.h"
#include "support/fault_watch.h"
#include "support/own_children.h"
#include "support/toolbar_fixture.h"
#include "support/wired_toolbar.h"

using namespace velmo;
using velmo::test::ToolbarSandbox;

namespace {

// Long enough that the pretend playback does not end during the test.
constexpr int kModuleLength = 600'000;

// The sandbox with module-sim as the media player module, set never to take its release message.
struct IgnoringModule {
    explicit IgnoringModule(const ToolbarSandbox& sandbox) {
        const QString modules = sandbox.workFolder() + QStringLiteral("/modules");
        QVERIFY(QDir().mkpath(modules));
        QVERIFY(QFile::copy(velmo::test::ModuleSimPath(), modules + QStringLiteral("/Kvo.exe")));
        log = sandbox.workFolder() + QStringLiteral("/module.log");
        qputenv("VELMO_MODULE_LOG", log.toUtf8());
        qputenv("VELMO_SIM_IGNORE_FREE", "1");
        qputenv("VELMO_SIM_POSITION_MS", "0");
        qputenv("VELMO_SIM_LENGTH", QByteArray::number(kModuleLength));
    }
    ~IgnoringModule() {
        test::EndOwnChildren();
        for (const char* name : {"VELMO_MODULE_LOG", "VELMO_SIM_IGNORE_FREE",
                                 "VELMO_SIM_POSITION_MS", "VELMO_SIM_LENGTH"}) {
            qunsetenv(name);
        }
    }
    IgnoringModule(const IgnoringModule&) = delete;
    IgnoringModule& operator=(const IgnoringModule&) = delete;

    QStringList Events() const {
        QFile file(log);
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()).split(u'\n')
                                              : QStringList();
    }
    static QList<pid_t> Running(const QString& workFolder) {
        return test::ProcessesOf(QDir(workFolder).canonicalPath() +
                                 QStringLiteral("/modules/Kvo.exe"));
    }

    QString log;
};

// The toolbar with its start-up module running, the one that will keep its release.
struct StartedWithIgnoringModule {
    ToolbarSandbox sandbox;
    IgnoringModule module{sandbox};
    test::WiredToolbar form{std::make_unique<test::RecordingWaveOut>()};

    StartedWithIgnoringModule() {
        form.show();
        QTRY_VERIFY(!module.Events().filter(QStringLiteral("Kvo start")).isEmpty());
    }
};

// Counts the toolbar's paint events: the window is answered while the switch waits.
class PaintCount : public QObject {
  public:
    explicit PaintCount(QWidget* widget) { widget->installEventFilter(this); }
    int count = 0;

  protected:
    bool eventFilter(QObject*, QEvent* event) override {
        count += event->type() == QEvent::Paint;
        return false;
    }
};

}  // namespace

class FaultsReleaseTest : public QObject {
    Q_OBJECT

  private Q_SLOTS:
    void init() {
        if (!QFileInfo(velmo::test::ModuleSimPath()).isExecutable()) {
            QSKIP("module-sim is not built");
        }
    }
    void switchWaitsForAModuleThatKeepsItsRelease();
    void exitAndMinimiseKeysWorkWhileTheSwitchWaits();
};

void FaultsReleaseTest::switchWaitsForAModuleThatKeepsItsRelease() {
    StartedWithIgnoringModule started;
    ToolbarSandbox& sandbox = started.sandbox;
    IgnoringModule& module = started.module;
    TfTbx& form = started.form;
    test::ErrorLog errors;

    const QString film = sandbox.workFolder() + QStringLiteral("/film.avi");
    const QString open = QStringLiteral("Kvo.File.Open:") + film + u';';
    // With a file after it in the play queue, which the next key would open.
    form.OpenFiles({film, sandbox.workFolder() + QStringLiteral("/later.avi")});
    // The release goes out before the running module can take the open meant for the new one.
    form.tmControlTimer();
    test::TickWatch ticks(form);
    PaintCount paints(&form);
    auto label = [&form](const char* name) {
        return form.findChild<GlyphLabel*>(QString::fromLatin1(name));
    };

    // Waiting: the window paints, no click writes over the release, and nothing is taken.
    QTRY_COMPARE(sandbox.slot(), QStringLiteral("Kvo.Window.Free:"));
    const int painted = paints.count;
    form.update();
    QTRY_VERIFY(paints.count > painted);
    QTest::mouseClick(label("lbPlay"), Qt::LeftButton);
    QTest::mouseClick(label("lbStop"), Qt::LeftButton);
    // Nor a key or the desktop's media controls.
    ToolbarRemote remote(form);
    QVERIFY(!remote.Click("lbPlay"));
    QVERIFY(!remote.StepSeek(1));
    QVERIFY(!remote.CanGoNext());
    QVERIFY(!remote.NextFile());
    QTest::keyClick(&form, Qt::Key_N);
    QCOMPARE(sandbox.slot(), QStringLiteral("Kvo.Window.Free:"));
    QCOMPARE(int(form.State().ActiveMode), int(mmNone));

    // Past the bound: one box naming the module, still one module, the release still there.
    QTRY_VERIFY_WITH_TIMEOUT(!errors.texts.isEmpty(), int(kReleaseWaitBound.count()) + 5000);
    QCOMPARE(errors.texts.size(), 1);
    QVERIFY2(errors.texts.front().contains(QStringLiteral("Kvo")),
             qPrintable(errors.texts.front()));
    QCOMPARE(test::ErrorLog::OpenBoxes(), 1);
    QVERIFY2(ticks.LongestGapMs() < 1000, qPrintable(QString::number(ticks.LongestGapMs())));
    QCOMPARE(module.Events().filter(QStringLiteral("Kvo start")).size(), 1);
    QCOMPARE(IgnoringModule::Running(sandbox.workFolder()).size(), 1);
    QCOMPARE(sandbox.slot(), QStringLiteral("Kvo.Window.Free:"));

    // The old module ends at last: the open goes out and one new module takes it.
    const QList<pid_t> old = IgnoringModule::Running(sandbox.workFolder());
    ::kill(old.front(), SIGKILL);
    QTRY_VERIFY(module.Events().contains(QStringLiteral("Kvo took ") + open));
    QTRY_COMPARE(form.State().MediaLength, kModuleLength);
    QCOMPARE(int(form.State().ActiveMode), int(mmVideo));
    QCOMPARE(label("lbPlay")->text(), QStringLiteral(";"));
    QCOMPARE(module.Events().filter(QStringLiteral("Kvo start")).size(), 2);
    QTRY_COMPARE(IgnoringModule::Running(sandbox.workFolder()).size(), 1);
    QVERIFY(IgnoringModule::Running(sandbox.workFolder()) != old);
    // Clicks reach the module again.
    QTest::mouseClick(label("lbPlay"), Qt::LeftButton);
    QTRY_VERIFY(module.Events().contains(QStringLiteral("Kvo took Kvo.File.State:Pause;")));
}

// The exit and minimise glyphs work while the old module keeps its release; so do their keys
// and the desktop's quit, which end in the same handlers.
void FaultsReleaseTest::exitAndMinimiseKeysWorkWhileTheSwitchWaits() {
    StartedWithIgnoringModule started;
    ToolbarSandbox& sandbox = started.sandbox;
    TfTbx& form = started.form;
    form.odOpenCanClose(sandbox.workFolder() + QStringLiteral("/film.avi"));
    form.tmControlTimer();
    QTRY_COMPARE(sandbox.slot(), QStringLiteral("Kvo.Window.Free:"));

    QTest::keyClick(&form, Qt::Key_S);
    QCOMPARE(sandbox.slot(), QStringLiteral("Kvo.Window.Free:"));
    QTest::keyClick(&form, Qt::Key_M, Qt::ControlModifier);
    QVERIFY(form.isMinimized());
    form.showNormal();
    ToolbarRemote remote(form);
    QVERIFY(remote.CanClick("lbExit"));
    // Emptied here, so that the exit's own release shows; no tick runs before the key.
    sandbox.setSlot(QString());
    QTest::keyClick(&form, Qt::Key_Q, Qt::ControlModifier);
    QCOMPARE(sandbox.slot(), QStringLiteral("Kvo.Window.Free:"));
}

VELMO_TEST_MAIN(FaultsReleaseTest)
#include "faults_release_test.moc"
