// The module switch as a plain unit: its release rules, the bounded wait, the open sent again
// and the start, in order, against a fake toolbar; and the empty-slot write on a real slot.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "Tbx/module_host/module_switch.h"
#include "channel/messages.h"

namespace velmo {
namespace {

using Events = std::vector<std::string>;

// A slot, an old module and a clock, all under the test's hand; every call is recorded.
class FakeHost final : public SwitchHost {
  public:
    void Write(const std::string& text) override {
        slot = text;
        events.push_back("write " + text);
        if (takesAtOnce) {
            takesAtOnce = false;
            Take();
        }
    }
    void WriteAgain(const std::string& text) override {
        if (slot == text) {
            Write(text);
        }
    }
    bool WriteIntoEmptySlot(const std::string& text) override {
        if (!slot.empty()) {
            return false;
        }
        slot = text;
        events.push_back("write into empty " + text);
        return true;
    }
    bool SlotHolds(const std::string& text) override { return slot == text; }
    bool OldModuleRunning() override { return oldModuleRuns; }
    void Start(const std::string& path, const std::string& workingDirectory) override {
        events.push_back("start " + path + " in " + workingDirectory);
    }
    void ReleaseOverdue(std::string_view tag) override {
        events.push_back("overdue " + std::string(tag));
    }
    Clock::time_point Now() override { return now; }

    // The old module takes what the slot holds.
    void Take() { slot.clear(); }
    // The old module takes the next message written as soon as it is there.
    bool takesAtOnce = false;

    std::string slot;
    bool oldModuleRuns = true;
    Clock::time_point now{};
    Events events;
};

SwitchOrder Order(ModuleMode leaving, ModuleMode entering, const char* tag) {
    return {leaving, entering, tag, "/media/a b.avi", "/app"};
}

TEST(SwitchRules, ReleasesTheModuleOfTheModeBeingLeft) {
    using Messages = std::vector<std::string>;
    EXPECT_EQ(ReleaseMessagesFor(mmNone), (Messages{"Kvo.Window.Free:", "Kvo.Window.Free:"}));
    EXPECT_EQ(ReleaseMessagesFor(mmVideo), (Messages{"Kvo.Window.Free:"}));
    EXPECT_EQ(ReleaseMessagesFor(mmAudio), (Messages{"Kvo.Window.Free:"}));
    EXPECT_EQ(ReleaseMessagesFor(mm3D), (Messages{"Zyn.Window.Free:"}));
    EXPECT_EQ(ReleaseMessagesFor(mmImage), (Messages{"Lur.Window.Free:"}));
}

TEST(SwitchRules, StartsTheExecutableOfTheModeBeingEntered) {
    EXPECT_EQ(ModuleExecutableFor(mm3D, "Zyn"), "Hux.exe");
    EXPECT_EQ(ModuleExecutableFor(mmVideo, "Kvo"), "Kvo.exe");
    EXPECT_EQ(ModuleExecutableFor(mmAudio, "Kvo"), "Kvo.exe");
}

// Each of the four release rules, then the wait, the open and the start, in this order.
TEST(ModuleSwitchSequence, ReleaseWaitOpenStartInOrder) {
    const struct {
        ModuleMode leaving;
        ModuleMode entering;
        const char* tag;
        Events releases;
        const char* released;
        const char* executable;
    } cases[] = {
        {mmNone,
         mmVideo,
         "Kvo",
         {"write Kvo.Window.Free:", "write Kvo.Window.Free:"},
         "Kvo",
         "Kvo.exe"},
        {mmAudio, mm3D, "Zyn", {"write Kvo.Window.Free:"}, "Kvo", "Hux.exe"},
        {mmVideo, mmAudio, "Kvo", {"write Kvo.Window.Free:"}, "Kvo", "Kvo.exe"},
        {mm3D, mmAudio, "Kvo", {"write Zyn.Window.Free:"}, "Zyn", "Kvo.exe"},
        {mmImage, mmVideo, "Kvo", {"write Lur.Window.Free:"}, "Lur", "Kvo.exe"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.released);
        FakeHost host;
        ModuleSwitch moduleSwitch(host);
        moduleSwitch.Begin(Order(c.leaving, c.entering, c.tag));
        EXPECT_EQ(host.events, c.releases);
        EXPECT_EQ(moduleSwitch.ReleasedTag(), c.released);
        // Not taken yet: nothing is written over the release and nothing starts.
        EXPECT_FALSE(moduleSwitch.Continue());
        EXPECT_FALSE(moduleSwitch.Continue());
        EXPECT_EQ(host.events, c.releases);
        EXPECT_TRUE(moduleSwitch.Waiting());

        host.Take();
        EXPECT_TRUE(moduleSwitch.Continue());
        Events expected = c.releases;
        expected.push_back("write into empty " + std::string(c.tag) + ".File.Open:/media/a b.avi;");
        expected.push_back("start /app/modules/" + std::string(c.executable) + " in /app/modules/");
        EXPECT_EQ(host.events, expected);
        EXPECT_FALSE(moduleSwitch.Waiting());
        EXPECT_FALSE(moduleSwitch.Continue());
        EXPECT_EQ(host.events, expected);
    }
}

// A file opened while the switch waits cancels it; the next switch releases the module again
// unless it has taken its release already: one that has (and may have gone) is not waited for
// a second time, and the open goes out at once.
TEST(ModuleSwitchSequence, ACancelledSwitchReleasesOnlyAModuleThatHasNotLetGo) {
    for (const bool taken : {false, true}) {
        SCOPED_TRACE(taken ? "release taken" : "release waiting");
        FakeHost host;
        ModuleSwitch moduleSwitch(host);
        moduleSwitch.Begin(Order(mmVideo, mmAudio, "Kvo"));
        EXPECT_FALSE(moduleSwitch.Continue());
        if (taken) {
            host.Take();
        }
        moduleSwitch.Cancel();
        host.Write("Kvo.File.Open:/media/song.mp3;");
        host.events.clear();
        moduleSwitch.Begin({mmVideo, mm3D, "Zyn", "/m/ship.x", "/app"});
        const std::string open = "Zyn.File.Open:/m/ship.x;";
        const std::string start = "start /app/modules/Hux.exe in /app/modules/";
        if (taken) {
            EXPECT_TRUE(moduleSwitch.Continue());
            EXPECT_EQ(host.events, (Events{"write " + open, start}));
            // The switch after it releases as usual.
            host.events.clear();
            moduleSwitch.Begin(Order(mm3D, mmVideo, "Kvo"));
            EXPECT_EQ(host.events, Events{"write Zyn.Window.Free:"});
        } else {
            EXPECT_FALSE(moduleSwitch.Continue());
            EXPECT_EQ(host.events, Events{"write Kvo.Window.Free:"});
            host.Take();
            EXPECT_TRUE(moduleSwitch.Continue());
            EXPECT_EQ(host.events,
                      (Events{"write Kvo.Window.Free:", "write into empty " + open, start}));
        }
    }
}

// Past the bound the user is told once, no second module starts, and the open still goes out
// once the slow module lets go.
TEST(ModuleSwitchSequence, TheWaitIsBoundedAndTheOpenIsKept) {
    FakeHost host;
    ModuleSwitch moduleSwitch(host);
    moduleSwitch.Begin(Order(mmVideo, mm3D, "Zyn"));
    host.now += kReleaseWaitBound - std::chrono::milliseconds(1);
    EXPECT_FALSE(moduleSwitch.Continue());
    EXPECT_EQ(host.events, (Events{"write Kvo.Window.Free:"}));

    host.now += std::chrono::milliseconds(1);
    EXPECT_FALSE(moduleSwitch.Continue());
    host.now += std::chrono::minutes(5);
    EXPECT_FALSE(moduleSwitch.Continue());
    EXPECT_EQ(host.events, (Events{"write Kvo.Window.Free:", "overdue Kvo"}));
    EXPECT_EQ(host.slot, "Kvo.Window.Free:");

    host.Take();
    EXPECT_TRUE(moduleSwitch.Continue());
    EXPECT_EQ(host.events, (Events{"write Kvo.Window.Free:", "overdue Kvo",
                                   "write into empty Zyn.File.Open:/media/a b.avi;",
                                   "start /app/modules/Hux.exe in /app/modules/"}));
}

// Leaving no mode writes the release twice; a module that took the first at once is not left
// the second, which it would never take.
TEST(ModuleSwitchSequence, AReleaseTakenAtOnceIsNotWrittenAgain) {
    FakeHost host;
    host.takesAtOnce = true;
    ModuleSwitch moduleSwitch(host);
    moduleSwitch.Begin(Order(mmNone, mmVideo, "Kvo"));
    EXPECT_EQ(host.slot, "");
    EXPECT_TRUE(moduleSwitch.Continue());
    EXPECT_EQ(host.events,
              (Events{"write Kvo.Window.Free:", "write into empty Kvo.File.Open:/media/a b.avi;",
                      "start /app/modules/Kvo.exe in /app/modules/"}));
}

TEST(ModuleSwitchSequence, AModuleThatHasGoneIsNotWaitedFor) {
    FakeHost host;
    host.oldModuleRuns = false;
    ModuleSwitch moduleSwitch(host);
    moduleSwitch.Begin(Order(mmVideo, mmAudio, "Kvo"));
    EXPECT_TRUE(moduleSwitch.Continue());
    EXPECT_EQ(host.events, (Events{"write Kvo.Window.Free:", "write Kvo.File.Open:/media/a b.avi;",
                                   "start /app/modules/Kvo.exe in /app/modules/"}));
}

// An open while the switch waits begins it again: the release anew, and a fresh bound.
TEST(ModuleSwitchSequence, BeginningAgainRenewsTheReleaseAndTheBound) {
    FakeHost host;
    ModuleSwitch moduleSwitch(host);
    moduleSwitch.Begin(Order(mmNone, mmVideo, "Kvo"));
    host.now += kReleaseWaitBound;
    EXPECT_FALSE(moduleSwitch.Continue());
    moduleSwitch.Begin({mmNone, mm3D, "Zyn", "/m/ship.x", "/app"});
    host.now += kReleaseWaitBound - std::chrono::milliseconds(1);
    EXPECT_FALSE(moduleSwitch.Continue());
    host.now += std::chrono::milliseconds(1);
    EXPECT_FALSE(moduleSwitch.Continue());
    host.Take();
    EXPECT_TRUE(moduleSwitch.Continue());
    EXPECT_EQ(host.events,
              (Events{"write Kvo.Window.Free:", "write Kvo.Window.Free:", "overdue Kvo",
                      "write Kvo.Window.Free:", "write Kvo.Window.Free:", "overdue Kvo",
                      "write into empty Zyn.File.Open:/m/ship.x;",
                      "start /app/modules/Hux.exe in /app/modules/"}));
}

TEST(ModuleSwitchSequence, ACancelledSwitchWritesAndStartsNothing) {
    FakeHost host;
    ModuleSwitch moduleSwitch(host);
    moduleSwitch.Begin(Order(mmVideo, mm3D, "Zyn"));
    moduleSwitch.Cancel();
    host.Take();
    EXPECT_FALSE(moduleSwitch.Continue());
    EXPECT_EQ(host.events, (Events{"write Kvo.Window.Free:"}));
}

class EmptySlotWrite : public ::testing::Test {
  protected:
    void SetUp() override {
        root_ = std::filesystem::temp_directory_path() /
                ("velmo-wait-" + std::to_string(::getpid()) + "-" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(root_);
        ::setenv("XDG_CONFIG_HOME", root_.c_str(), 1);
        store_.Open();
    }
    void TearDown() override { std::filesystem::remove_all(root_); }

    std::filesystem::path root_;
    MailboxStore store_;
};

TEST_F(EmptySlotWrite, GoesIntoAPresentEmptySlotOnly) {
    EXPECT_FALSE(WriteIntoEmptySlot(store_, "Kvo.File.Open:/a.avi;"));  // a missing value
    EXPECT_EQ(store_.Read("<missing>"), "<missing>");
    store_.Write("Kvo.Window.Free:");
    EXPECT_FALSE(WriteIntoEmptySlot(store_, "Kvo.File.Open:/a.avi;"));
    EXPECT_EQ(store_.Read(""), "Kvo.Window.Free:");
    store_.Write("");
    EXPECT_TRUE(WriteIntoEmptySlot(store_, "Kvo.File.Open:/a.avi;"));
    EXPECT_EQ(store_.Read(""), "Kvo.File.Open:/a.avi;");
}

}  // namespace
}  // namespace velmo
