// The loop every module runs on: what one step takes, hands on and writes, what wakes it, and
// what ends it.
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "channel/mailbox_store.h"
#include "runtime/module_loop.h"
#include "support/scratch_config.h"
#include "support/waiting.h"

namespace velmo {
namespace {

using namespace std::chrono_literals;

// The module of these tests: it keeps what it was given and ends at its release.
class ModuleLoopTest : public ::testing::Test {
  protected:
    void SetUp() override {
        store_.Open();
        toolbar_.Open();
        loop_.OnCommand([this](const TakenMessage& taken) {
            handled_.push_back(taken.text);
            if (taken.fields.object == "Window" && taken.fields.property == "Free") {
                loop_.End();
            }
        });
    }

    test::ScratchConfig config_;
    MailboxStore store_;
    MailboxStore toolbar_;  // the other side, a store of its own as in another process
    ModuleLoop loop_{store_, "Kvo", "test module"};
    std::vector<std::string> handled_;
};

struct StepCase {
    const char* name;
    const char* slot;
    bool reportWaits;  // a length report is queued before the step
    std::vector<std::string> handled;
    const char* slotAfter;
    bool ended;
};

class ModuleLoopStepTest : public ModuleLoopTest, public ::testing::WithParamInterface<StepCase> {};

TEST_P(ModuleLoopStepTest, OneStepTakesHandsOnAndReports) {
    const StepCase& step = GetParam();
    toolbar_.Write(step.slot);
    if (step.reportWaits) {
        loop_.Reports().PushLength(1000);
    }
    loop_.Step({});
    EXPECT_EQ(handled_, step.handled);
    EXPECT_EQ(toolbar_.Read("?"), step.slotAfter);
    EXPECT_EQ(loop_.Ended(), step.ended);
}

INSTANTIATE_TEST_SUITE_P(
    Slot, ModuleLoopStepTest,
    ::testing::Values(
        StepCase{"command_for_our_tag",
                 "Kvo.File.Open:/media/a.avi;",
                 false,
                 {"Kvo.File.Open:/media/a.avi;"},
                 "",
                 false},
        StepCase{"command_for_another_tag",
                 "Zyn.Object.Diffuse:255;",
                 false,
                 {},
                 "Zyn.Object.Diffuse:255;",
                 false},
        StepCase{"report_into_an_empty_slot", "", true, {}, "Tbx.File.Length:1000;", false},
        StepCase{"report_behind_a_toolbar_report",
                 "Tbx.File.Position:5;",
                 true,
                 {},
                 "Tbx.File.Position:5;",
                 false},
        StepCase{"report_behind_another_modules_command",
                 "Zyn.File.Play:",
                 true,
                 {},
                 "Zyn.File.Play:",
                 false},
        StepCase{"command_then_report",
                 "Kvo.File.Play:",
                 true,
                 {"Kvo.File.Play:"},
                 "Tbx.File.Length:1000;",
                 false},
        StepCase{"release_ends_and_sends_nothing_more",
                 "Kvo.Window.Free:",
                 true,
                 {"Kvo.Window.Free:"},
                 "",
                 true}),
    [](const auto& param) { return std::string(param.param.name); });

TEST_F(ModuleLoopTest, AfterTheReleaseNothingMoreIsTaken) {
    toolbar_.Write("Kvo.Window.Free:");
    loop_.Step({});
    toolbar_.Write("Kvo.File.Open:/media/b.avi;");
    loop_.Step({});
    EXPECT_EQ(handled_, std::vector<std::string>{"Kvo.Window.Free:"});
    EXPECT_EQ(toolbar_.Read("?"), "Kvo.File.Open:/media/b.avi;") << "it is the next module's";
}

// A pipe standing for a module's own wake source (a player's wake-up, a loader's answer).
struct WakePipe {
    WakePipe() { EXPECT_EQ(::pipe2(ends, O_NONBLOCK | O_CLOEXEC), 0); }
    ~WakePipe() {
        ::close(ends[0]);
        ::close(ends[1]);
    }
    void Ring() const { EXPECT_EQ(::write(ends[1], "x", 1), 1); }
    void Take() const {
        char byte;
        EXPECT_EQ(::read(ends[0], &byte, 1), 1);
    }
    int ends[2] = {-1, -1};
};

TEST_F(ModuleLoopTest, WakeSourceRunsItsHandlerAndItsReportGoesOut) {
    WakePipe wake;
    int woken = 0;
    loop_.AddWakeSource(wake.ends[0], [&] {
        wake.Take();
        ++woken;
        loop_.Reports().PushStop();
    });
    const std::vector<int> descriptors = loop_.Descriptors();
    EXPECT_NE(std::find(descriptors.begin(), descriptors.end(), wake.ends[0]), descriptors.end());
    loop_.Step({});
    EXPECT_EQ(woken, 0) << "a step in which the source is not readable leaves it alone";

    wake.Ring();
    const int readable[] = {wake.ends[0]};
    loop_.Step(readable);
    EXPECT_EQ(woken, 1);
    EXPECT_EQ(toolbar_.Read("?"), "Tbx.File.State:Stop;");

    loop_.RemoveWakeSource(wake.ends[0]);
    const std::vector<int> after = loop_.Descriptors();
    EXPECT_EQ(std::find(after.begin(), after.end(), wake.ends[0]), after.end());
}

TEST_F(ModuleLoopTest, RunWakesForTheSourceAndEndsAtTheRelease) {
    WakePipe wake;
    loop_.AddWakeSource(wake.ends[0], [&] {
        wake.Take();
        toolbar_.Write("Kvo.Window.Free:");
    });
    wake.Ring();
    loop_.Run();
    EXPECT_EQ(handled_, std::vector<std::string>{"Kvo.Window.Free:"});
}

TEST_F(ModuleLoopTest, TickerSetsTheTimeoutAndRunsUntilItsWorkIsDone) {
    EXPECT_EQ(loop_.Timeout(), std::optional(0ms)) << "the first step looks at once";
    loop_.Step({});
    EXPECT_EQ(loop_.Timeout(), std::nullopt) << "a notified slot and no ticker: no limit";

    int ticks = 0;
    loop_.SetTicker([&](ModuleLoop::Clock::time_point now) {
        if (++ticks == 3) {
            loop_.End();
        }
        return std::optional(now + 1ms);
    });
    loop_.Step({});
    ASSERT_TRUE(loop_.Timeout());
    EXPECT_LE(*loop_.Timeout(), 1ms);
    // Nothing but the ticker's time wakes the loop here.
    loop_.Run();
    EXPECT_EQ(ticks, 3);
}

TEST_F(ModuleLoopTest, PolledSlotBoundsEveryWait) {
    ModuleLoop polled(store_, "Kvo", "polling module", SlotWatch::Mode::kPoll);
    polled.Step({});
    EXPECT_EQ(polled.Timeout(), std::optional(SlotWatch::kPollInterval));
}

// The module of a stop test in a process of its own: its loop ends on the stop signals, and it
// tells through done what it took before it ended.
pid_t StartStoppableModule(int done) {
    const pid_t pid = ::fork();
    if (pid == 0) {
        MailboxStore store;
        store.Open();
        ModuleLoop loop(store, "Kvo", "stopped module");
        std::string took;
        loop.OnCommand([&](const TakenMessage& taken) { took = taken.text; });
        loop.EndOnStopSignals();
        loop.Run();
        took += '\n';
        ::_exit(::write(done, took.data(), took.size()) > 0 ? 0 : 1);
    }
    return pid;
}

std::string ReadAll(int descriptor) {
    std::string text;
    char buffer[256];
    ssize_t got = 0;
    while ((got = ::read(descriptor, buffer, sizeof buffer)) > 0) {
        text.append(buffer, static_cast<std::size_t>(got));
    }
    return text;
}

TEST_F(ModuleLoopTest, StopSignalEndsTheLoopWithTheReleaseInTheSlotTaken) {
    int done[2];
    ASSERT_EQ(::pipe(done), 0);
    const pid_t module = StartStoppableModule(done[1]);
    ::close(done[1]);
    // The slot is watched once the module has taken this.
    toolbar_.Write("Kvo.File.Play:");
    ASSERT_TRUE(test::Eventually([&] { return toolbar_.Read("?").empty(); }, 10s));
    toolbar_.Write("Kvo.Window.Free:");
    ::kill(module, SIGTERM);
    EXPECT_EQ(ReadAll(done[0]), "Kvo.Window.Free:\n");
    int status = 0;
    ASSERT_EQ(::waitpid(module, &status, 0), module);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    EXPECT_EQ(toolbar_.Read("?"), "");
    ::close(done[0]);
}

TEST_F(ModuleLoopTest, DeathOfTheStarterEndsTheLoop) {
    int done[2];
    ASSERT_EQ(::pipe(done), 0);
    const pid_t starter = ::fork();
    if (starter == 0) {
        StartStoppableModule(done[1]);
        ::pause();
        ::_exit(0);
    }
    ::close(done[1]);
    // Once the module has taken this, its loop is running and knows its starter.
    toolbar_.Write("Kvo.File.Play:");
    ASSERT_TRUE(test::Eventually([&] { return toolbar_.Read("?").empty(); }, 10s));
    ::kill(starter, SIGKILL);
    ASSERT_EQ(::waitpid(starter, nullptr, 0), starter);
    // The pipe closes only when the module has ended.
    EXPECT_EQ(ReadAll(done[0]), "Kvo.File.Play:\n");
    ::close(done[0]);
}

}  // namespace
}  // namespace velmo
