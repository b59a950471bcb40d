// The toolbar's module host without a form: the first start, the switch carried through on a
// real slot, the watch on a module that ended, the overdue release and a cancelled switch,
// against a stand-in process start.
#include <gtest/gtest.h>

#include <csignal>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "Tbx/errors/error_sink.h"
#include "Tbx/module_host/module_host.h"
#include "channel/messages.h"
#include "platform/module_start.h"
#include "support/scratch_config.h"

namespace velmo {
namespace {

using Events = std::vector<std::string>;

constexpr ProcessState kRuns{};
constexpr ProcessState kKilled{ProcessState::Kind::kSignalled, 9};
constexpr ProcessState kExited0{ProcessState::Kind::kExited, 0};
constexpr ProcessState kExited3{ProcessState::Kind::kExited, 3};

class FakeModule final : public StartedModule {
  public:
    explicit FakeModule(std::shared_ptr<ProcessState> state) : state_(std::move(state)) {}
    ProcessState State() const override { return *state_; }

  private:
    std::shared_ptr<ProcessState> state_;
};

// Every start is recorded; the module it gives runs until the test ends it.
class FakeLauncher final : public ModuleLauncher {
  public:
    ModuleLaunch Start(const std::string& path) override { return Launch("start " + path); }
    ModuleLaunch StartIn(const std::string& path, const std::string& workingDirectory) override {
        return Launch("start " + path + " in " + workingDirectory);
    }

    // Ends the module started last, by default as a crash.
    void EndLast(ProcessState end = kKilled) { *lastState_ = end; }

    Events starts;
    bool refuses = false;

  private:
    ModuleLaunch Launch(const std::string& start) {
        starts.push_back(start);
        if (refuses) {
            return {nullptr, "refused " + start};
        }
        lastState_ = std::make_shared<ProcessState>(kRuns);
        return {std::make_unique<FakeModule>(lastState_), {}};
    }

    std::shared_ptr<ProcessState> lastState_ = std::make_shared<ProcessState>(kKilled);
};

class RecordingForm final : public ModuleHostForm {
  public:
    explicit RecordingForm(const ToolbarState& state) : state_(state) {}

    void SwitchBegins(ModuleMode entering) override {
        events.push_back("begins " + std::to_string(entering));
    }
    void SwitchDone() override { events.push_back("done " + std::to_string(state_.ActiveMode)); }
    void ReleaseOverdue() override { events.push_back("overdue"); }

    Events events;

  private:
    const ToolbarState& state_;
};

// How a failed module ended, in the words of the source language and with the numbers.
const std::string kStoppedWith3 = "завершился с ошибкой (код выхода 3)";
// The signal's name is the system's, in the locale's language.
const std::string kKilledBy9 =
    "аварийно завершился (сигнал 9: " +
    QString::fromLocal8Bit(::strsignal(SIGKILL)).toLower().toStdString() + ")";

// A module host on a real slot in a private config folder, with its stand-ins and the error
// texts it reported.
struct HostBench {
    HostBench() {
        store.Open();
        store.Write("");
        InstallErrorSink([this](const QString& text) { errors.push_back(text.toStdString()); });
        state.ModuleTag = "Kvo";
    }
    ~HostBench() { InstallErrorSink({}); }

    // The start-up module runs; the toolbar has routed file to the module of entering.
    void Open(ModuleMode entering, const char* tag, const std::string& file) {
        host.StartFirst("Kvo.exe");
        Request(entering, tag, file);
    }

    // The toolbar has routed file to the module of entering.
    void Request(ModuleMode entering, const char* tag, const std::string& file) {
        state.AppDir = "/app";
        state.RequestedMode = entering;
        state.ModuleTag = tag;
        state.FilePath = file;
        store.Write(FileOpenMessage(tag, file));
    }

    test::ScratchConfig config;
    MailboxStore store;
    ToolbarState state;
    FakeLauncher launcher;
    RecordingForm form{state};
    SwitchHost::Clock::time_point now{};
    ModuleHost host{state, store, launcher, form, [this] { return now; }};
    Events errors;
};

TEST(ModuleHost, TheFirstModuleStartsFromTheModulesFolderOfTheWorkingDirectory) {
    for (const bool refused : {false, true}) {
        SCOPED_TRACE(refused);
        HostBench bench;
        bench.launcher.refuses = refused;
        bench.host.StartFirst("Kvo.exe");
        const std::string start = "start " + CurrentDirectory() + "/modules/Kvo.exe";
        EXPECT_EQ(bench.state.AppDir, CurrentDirectory());
        EXPECT_EQ(bench.launcher.starts, Events{start});
        EXPECT_EQ(bench.errors, refused ? Events{"refused " + start} : Events{});
        EXPECT_EQ(bench.state.ActiveMode, mmNone);
    }
}

// Release, wait for the old module to take it, the open again, the start, the mode entered.
TEST(ModuleHost, ASwitchIsCarriedThroughOnTheSlot) {
    const struct {
        ModuleMode leaving;
        ModuleMode entering;
        const char* tag;
        const char* released;
        const char* executable;
    } cases[] = {
        {mmNone, mmVideo, "Kvo", "Kvo", "Kvo.exe"},
        {mmVideo, mm3D, "Zyn", "Kvo", "Hux.exe"},
        {mm3D, mmAudio, "Kvo", "Zyn", "Kvo.exe"},
        {mmVideo, mmAudio, "Kvo", "Kvo", "Kvo.exe"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.leaving) + " to " + std::to_string(c.entering));
        HostBench bench;
        bench.state.ActiveMode = c.leaving;
        bench.Open(c.entering, c.tag, "/media/a b.x");
        const Events begun{"begins " + std::to_string(c.entering)};

        EXPECT_FALSE(bench.host.Switch());
        EXPECT_FALSE(bench.host.Switch());
        EXPECT_TRUE(bench.host.Switching());
        EXPECT_EQ(bench.store.Read(""), WindowFreeMessage(c.released));
        EXPECT_EQ(bench.host.RunningTag(), c.released);
        EXPECT_EQ(bench.form.events, begun);
        EXPECT_EQ(bench.state.ActiveMode, c.leaving);
        EXPECT_EQ(bench.launcher.starts.size(), 1U);

        bench.store.Write("");  // the old module takes its release
        EXPECT_TRUE(bench.host.Switch());
        EXPECT_FALSE(bench.host.Switching());
        EXPECT_EQ(bench.store.Read(""), FileOpenMessage(c.tag, "/media/a b.x"));
        EXPECT_EQ(bench.launcher.starts.back(),
                  "start /app/modules/" + std::string(c.executable) + " in /app/modules/");
        EXPECT_EQ(bench.state.ActiveMode, c.entering);
        EXPECT_EQ(bench.host.RunningTag(), c.tag);
        EXPECT_EQ(bench.form.events, (Events{begun.front(), "done " + std::to_string(c.entering)}));
        EXPECT_EQ(bench.errors, Events{});
    }
}

TEST(ModuleHost, AStartUpModuleThatHasGoneIsNotWaitedFor) {
    HostBench bench;
    bench.Open(mm3D, "Zyn", "/m/ship.x");
    bench.launcher.EndLast();
    EXPECT_TRUE(bench.host.Switch());
    EXPECT_EQ(bench.store.Read(""), "Zyn.File.Open:/m/ship.x;");
    EXPECT_EQ(bench.state.ActiveMode, mm3D);
}

// The end of a module, whether a switch or the start-up started it, leaves the toolbar stopped,
// in no mode, so that the next open starts a module again.
TEST(ModuleHost, TheEndOfAModuleStartedByASwitchIsNoticed) {
    const struct {
        const char* name;
        bool switched;
        bool startRefused;
        bool ends;
        PlayState play;
        ModuleMode active;
        ModuleMode requested;
    } cases[] = {
        {"switched, runs on", true, false, false, psPlaying, mmVideo, mmVideo},
        {"switched, ended", true, false, true, psStopped, mmNone, mmNone},
        {"switched, refused to start", true, true, false, psStopped, mmNone, mmNone},
        {"start-up module failed", false, false, true, psStopped, mmNone, mmNone},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        HostBench bench;
        bench.Open(mmVideo, "Kvo", "/media/a.avi");
        if (c.switched) {
            bench.launcher.EndLast();
            bench.launcher.refuses = c.startRefused;
            ASSERT_TRUE(bench.host.Switch());
        }
        if (c.ends) {
            bench.launcher.EndLast();
        }
        bench.host.WatchModule();
        EXPECT_EQ(bench.state.PlayState, c.play);
        EXPECT_EQ(bench.state.ActiveMode, c.active);
        EXPECT_EQ(bench.state.RequestedMode, c.requested);
    }
}

// The state of the process a switch started: one that runs or exited with 0 (a launcher that
// handed over) leaves the toolbar playing in its mode, and the next switch waits for the
// release; a non-zero status or a signal is explained once, the toolbar shows the stopped state
// in no mode, and the next switch writes its open at once.
TEST(ModuleHost, HowAModuleStartedByASwitchEndsDecidesWhatFollows) {
    const std::string failed = "Модуль «/app/modules/Kvo.exe» ";
    const struct {
        const char* name;
        ProcessState end;
        bool failure;
        Events errors;
    } cases[] = {
        {"runs on", kRuns, false, {}},
        {"handed over, exit 0", kExited0, false, {}},
        {"exit 3", kExited3, true, {failed + kStoppedWith3}},
        {"killed", kKilled, true, {failed + kKilledBy9}},
        {"ended, how unknown",
         ProcessState{ProcessState::Kind::kUnknown, 0},
         true,
         {failed + "неожиданно завершился"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        HostBench bench;
        bench.Open(mmVideo, "Kvo", "/media/a.avi");
        bench.launcher.EndLast();
        ASSERT_TRUE(bench.host.Switch());
        bench.launcher.EndLast(c.end);
        for (int tick = 0; tick < 3; ++tick) {
            bench.host.WatchModule();
        }
        EXPECT_EQ(bench.state.PlayState, c.failure ? psStopped : psPlaying);
        EXPECT_EQ(bench.state.ActiveMode, c.failure ? mmNone : mmVideo);
        EXPECT_EQ(bench.state.RequestedMode, c.failure ? mmNone : mmVideo);
        EXPECT_EQ(bench.errors, c.errors);

        bench.state.RequestedMode = mm3D;
        bench.state.ModuleTag = "Zyn";
        bench.state.FilePath = "/m/ship.x";
        EXPECT_EQ(bench.host.Switch(), c.failure);
        EXPECT_EQ(bench.store.Read(""),
                  c.failure ? "Zyn.File.Open:/m/ship.x;" : "Kvo.Window.Free:");
        EXPECT_EQ(bench.errors, c.errors);
    }
}

// The start-up module is watched from its start: one that failed is told once, before any open,
// and the first switch then writes its open at once; one that runs or handed over is waited for.
TEST(ModuleHost, TheStartUpModuleIsWatchedAndTheFirstSwitchWaitsOnlyForOneThatMayRun) {
    const std::string failed = "Модуль «" + CurrentDirectory() + "/modules/Kvo.exe» ";
    const struct {
        const char* name;
        ProcessState end;
        bool waits;
        Events errors;
    } cases[] = {
        {"runs", kRuns, true, {}},
        {"handed over, exit 0", kExited0, true, {}},
        {"exit 3", kExited3, false, {failed + kStoppedWith3}},
        {"killed", kKilled, false, {failed + kKilledBy9}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        HostBench bench;
        bench.host.StartFirst("Kvo.exe");
        bench.launcher.EndLast(c.end);
        for (int tick = 0; tick < 3; ++tick) {
            bench.host.WatchModule();
        }
        EXPECT_EQ(bench.errors, c.errors);
        EXPECT_EQ(bench.state.ActiveMode, mmNone);
        bench.Request(mmVideo, "Kvo", "/media/a.avi");
        EXPECT_EQ(bench.host.Switch(), !c.waits);
        EXPECT_EQ(bench.store.Read(""),
                  c.waits ? "Kvo.Window.Free:" : "Kvo.File.Open:/media/a.avi;");
        EXPECT_EQ(bench.errors, c.errors);
    }
}

// Past the bound the user is told once, and the open still goes out once the module lets go.
TEST(ModuleHost, AnOverdueReleaseIsToldOnce) {
    HostBench bench;
    bench.Open(mmVideo, "Kvo", "/media/a.avi");
    EXPECT_FALSE(bench.host.Switch());
    bench.now += kReleaseWaitBound;
    EXPECT_FALSE(bench.host.Switch());
    bench.now += kReleaseWaitBound;
    EXPECT_FALSE(bench.host.Switch());
    EXPECT_EQ(bench.form.events, (Events{"begins 0", "overdue"}));
    EXPECT_EQ(bench.errors,
              Events{"Модуль Kvo не освободил своё окно; новый файл ждёт, пока он это сделает"});
    bench.store.Write("");
    EXPECT_TRUE(bench.host.Switch());
    EXPECT_EQ(bench.store.Read(""), "Kvo.File.Open:/media/a.avi;");
}

// An open while the switch waits: the switch is forgotten, and the next step begins it anew
// for the file routed now.
TEST(ModuleHost, ACancelledSwitchBeginsAgain) {
    HostBench bench;
    bench.Open(mmVideo, "Kvo", "/media/a.avi");
    EXPECT_FALSE(bench.host.Switch());
    bench.host.CancelSwitch();
    EXPECT_FALSE(bench.host.Switching());
    bench.state.RequestedMode = mm3D;
    bench.state.ModuleTag = "Zyn";
    bench.state.FilePath = "/m/ship.x";
    EXPECT_EQ(bench.host.RunningTag(), "Zyn");
    EXPECT_FALSE(bench.host.Switch());
    EXPECT_EQ(bench.host.RunningTag(), "Kvo");
    bench.store.Write("");
    EXPECT_TRUE(bench.host.Switch());
    EXPECT_EQ(bench.store.Read(""), "Zyn.File.Open:/m/ship.x;");
    EXPECT_EQ(bench.launcher.starts.size(), 2U);
    EXPECT_EQ(bench.form.events, (Events{"begins 0", "begins 2", "done 2"}));
}

}  // namespace
}  // namespace velmo
