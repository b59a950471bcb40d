// The module's side of the protocol without a player: commands read from messages, reports
// waiting for the slot, and the shared module link against a real file slot.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <limits>

#include "channel/module_link.h"
#include "channel/report_queue.h"
#include "command.h"
#include "support/temp_folder.h"
#include "support/toolbar_side.h"

namespace kvo {
namespace {

using testing::TempFolder;
using testing::ToolbarSide;
using velmo::ReportQueue;

struct CommandCase {
    const char* message;
    std::optional<Command> command;
};

TEST(KvoProtocol, ReadsCommandsAndIgnoresEverythingElse) {
    const CommandCase cases[] = {
        {"Kvo.File.Open:/m/a b: c.d.e Видео.avi;", velmo::OpenFile{"/m/a b: c.d.e Видео.avi"}},
        {"Kvo.File.Open:/m/clip.wav", velmo::OpenFile{"/m/clip.wav"}},
        {"Kvo.File.State:Play;", velmo::PlayFile{}},
        {"Kvo.File.State:Pause;", velmo::PauseFile{}},
        {"Kvo.File.State:Stop;", velmo::StopFile{}},
        {"Kvo.File.Position:0;", velmo::SeekFile{0}},
        {"Kvo.File.Position:5000000000;", velmo::SeekFile{5'000'000'000}},
        {"Kvo.File.Position: -12;", velmo::SeekFile{-12}},
        {"Kvo.File.Position:+7;", velmo::SeekFile{7}},
        {"Kvo.Window.Free:", velmo::FreeWindow{}},
        {"Kvo.Window.Free:;", velmo::FreeWindow{}},
        {"Kvo.File.Position:9223372036854775808;", std::nullopt},
        {"Kvo.File.Position:12abc;", std::nullopt},
        {"Kvo.File.Position:1.5;", std::nullopt},
        {"Kvo.File.Position:;", std::nullopt},
        {"Kvo.File.Position:+-1;", std::nullopt},
        {"Kvo.File.Open:;", velmo::OpenFile{""}},
        {"Kvo.File.State:play;", std::nullopt},
        {"Kvo.File.State:Dance;", std::nullopt},
        {"Kvo.Camera.FOV:-608;", std::nullopt},
        {"Kvo.Position:0;", std::nullopt},
        {"kvo.File.State:Play;", std::nullopt},
        {"Zyn.File.State:Play;", std::nullopt},
        {"Tbx.File.Length:5;", std::nullopt},
        {"Kvo", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ReadCommand(velmo::SplitMessage(c.message)), c.command) << c.message;
    }
}

TEST(KvoProtocol, ReportsMillisecondsClampedToThirtyTwoBits) {
    const std::pair<double, std::int32_t> cases[] = {
        {0.0, 0},
        {2.5, 2500},
        {3.0004, 3000},
        {1e12, std::numeric_limits<std::int32_t>::max()},
        {-1e12, std::numeric_limits<std::int32_t>::min()},
        {std::numeric_limits<double>::infinity(), std::numeric_limits<std::int32_t>::max()},
        {std::numeric_limits<double>::quiet_NaN(), 0},
    };
    for (const auto& [seconds, milliseconds] : cases) {
        EXPECT_EQ(velmo::ReportMilliseconds(seconds), milliseconds) << seconds;
    }
}

std::vector<std::string> Drain(ReportQueue& queue) {
    std::vector<std::string> texts;
    while (!queue.Empty()) {
        texts.push_back(queue.Front());
        queue.Pop();
    }
    return texts;
}

TEST(KvoProtocol, KeepsEveryLengthAndStopButOnlyTheNewestPosition) {
    ReportQueue queue;
    queue.PushLength(3000);
    queue.PushPosition(250);
    queue.PushPosition(500);
    queue.PushStop();
    queue.PushPosition(0);
    queue.PushPosition(250);
    queue.PushLength(4000);
    queue.PushStop();
    EXPECT_EQ(Drain(queue),
              (std::vector<std::string>{"Tbx.File.Length:3000;", "Tbx.File.State:Stop;",
                                        "Tbx.File.Position:250;", "Tbx.File.Length:4000;",
                                        "Tbx.File.State:Stop;"}));
}

TEST(KvoProtocol, PlayingOnForgetsPositionAndEndButNotLengthOrErrorAndOpenForgetsAll) {
    ReportQueue queue;
    queue.PushLength(3000);
    queue.PushPosition(2750);
    queue.PushStop();
    queue.PushError("a.avi: broken; badly");
    queue.DropForResume();
    EXPECT_EQ(Drain(queue), (std::vector<std::string>{"Tbx.File.Length:3000;",
                                                      "Tbx.File.Error:a.avi: broken, badly;"}));
    queue.PushLength(3000);
    queue.PushError("b.avi: gone");
    queue.DropForOpen();
    EXPECT_TRUE(queue.Empty());
}

class KvoMailboxLink : public ::testing::Test {
  protected:
    TempFolder config_;
    ToolbarSide toolbar_{config_.path()};
    velmo::MailboxStore store_;
    velmo::ModuleLink link_{store_, "Kvo", "Kvo"};
    ReportQueue& reports_ = link_.Reports();

    // The text of the message the link took in one look, if any.
    std::optional<std::string> Poll() {
        const auto taken = link_.Poll();
        return taken ? std::optional<std::string>(taken->text) : std::nullopt;
    }

    void SetUp() override { store_.Open(); }
};

TEST_F(KvoMailboxLink, TakesItsCommandsAndLeavesOthers) {
    EXPECT_EQ(Poll(), std::nullopt);  // no slot yet
    toolbar_.Send("Kvo.File.State:Play;");
    EXPECT_EQ(Poll(), "Kvo.File.State:Play;");
    EXPECT_EQ(toolbar_.Slot(), "");
    for (const char* other : {"Zyn.File.State:Play;", "Tbx.File.Length:5;", "kvo.File.Open:/a;"}) {
        toolbar_.Send(other);
        EXPECT_EQ(Poll(), std::nullopt);
        EXPECT_EQ(toolbar_.Slot(), other);
    }
}

TEST_F(KvoMailboxLink, WritesReportsOnlyIntoAnEmptySlotAndTakesCommandsFirst) {
    reports_.PushLength(1500);
    reports_.PushStop();
    toolbar_.Send("Lur.Window.Free:");
    Poll();
    EXPECT_EQ(toolbar_.Slot(), "Lur.Window.Free:");
    toolbar_.Send("Kvo.File.State:Pause;");
    EXPECT_EQ(Poll(), "Kvo.File.State:Pause;");
    EXPECT_EQ(toolbar_.Slot(), "");
    Poll();
    EXPECT_EQ(toolbar_.Slot(), "Tbx.File.Length:1500;");
    Poll();
    EXPECT_EQ(toolbar_.Slot(), "Tbx.File.Length:1500;");
    toolbar_.Send("");
    Poll();
    EXPECT_EQ(toolbar_.Slot(), "Tbx.File.State:Stop;");
    EXPECT_TRUE(reports_.Empty());
}

TEST_F(KvoMailboxLink, TellsEachStoreFailureOnceAndRecovers) {
    toolbar_.Send("");
    std::filesystem::remove(toolbar_.SlotFile());
    std::filesystem::create_directory(toolbar_.SlotFile());
    ::testing::internal::CaptureStderr();
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(Poll(), std::nullopt);
    }
    std::filesystem::remove(toolbar_.SlotFile());
    std::ofstream(toolbar_.SlotFile()) << std::string(70 * 1024, 'x');
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(Poll(), std::nullopt);
    }
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "Kvo: Invalid data type for 'coma'\n");
    toolbar_.Send("Kvo.File.State:Stop;");
    EXPECT_EQ(Poll(), "Kvo.File.State:Stop;");
}

}  // namespace
}  // namespace kvo
