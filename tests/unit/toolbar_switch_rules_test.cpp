// The rules of a module switch: release messages, executables and the bounded wait.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <thread>

#include "Tbx/module_switch.h"
#include "channel/messages.h"

namespace velmo {
namespace {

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

class SlotWait : public ::testing::Test {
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

TEST_F(SlotWait, EndsWhenTheSlotIsPresentAndEmpty) {
    store_.Write("Kvo.Window.Free:");
    std::thread module([this] {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        MailboxStore other;
        other.Open();
        other.Write("");
    });
    EXPECT_TRUE(WaitForEmptySlot(store_, std::chrono::seconds(10), kReleaseWaitPause));
    module.join();
}

TEST_F(SlotWait, AMissingValueCountsAsOccupiedUntilTheBound) {
    const auto started = std::chrono::steady_clock::now();
    EXPECT_FALSE(WaitForEmptySlot(store_, std::chrono::milliseconds(200), kReleaseWaitPause));
    EXPECT_GE(std::chrono::steady_clock::now() - started, std::chrono::milliseconds(200));
}

TEST_F(SlotWait, AMessageNobodyTakesEndsTheWaitAtTheBound) {
    store_.Write("Kvo.Window.Free:");
    EXPECT_FALSE(WaitForEmptySlot(store_, std::chrono::milliseconds(100), kReleaseWaitPause));
    EXPECT_EQ(store_.Read(""), "Kvo.Window.Free:");
}

}  // namespace
}  // namespace velmo
