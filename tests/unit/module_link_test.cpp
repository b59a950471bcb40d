// The module side of the mailbox, the same code every module runs: what it takes, what it
// leaves, and what its reports may and may not replace.
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "channel/mailbox_store.h"
#include "channel/messages.h"
#include "channel/module_link.h"
#include "channel/report_queue.h"
#include "support/scratch_config.h"
#include "support/waiting.h"

namespace velmo {
namespace {

using namespace std::chrono_literals;

class ModuleLinkTest : public ::testing::Test {
  protected:
    void SetUp() override {
        store_.Open();
        writer_.Open();
    }

    test::ScratchConfig config_;
    MailboxStore store_;
    MailboxStore writer_;  // the toolbar's side, a store of its own as in another process
    ModuleLink link_{store_, "Kvo", "test module"};
};

struct SlotCase {
    const char* name;
    const char* slot;
    bool taken;
};

class ModuleLinkTakeTest : public ModuleLinkTest, public ::testing::WithParamInterface<SlotCase> {};

TEST_P(ModuleLinkTakeTest, TakesOnlyItsOwnTag) {
    const SlotCase& slot = GetParam();
    writer_.Write(slot.slot);
    const std::optional<TakenMessage> taken = link_.Poll();
    EXPECT_EQ(taken.has_value(), slot.taken);
    if (slot.taken) {
        ASSERT_TRUE(taken);
        EXPECT_EQ(taken->text, slot.slot);
        EXPECT_EQ(taken->fields.target, "Kvo");
        EXPECT_EQ(writer_.Read("?"), "") << "a taken message leaves an empty slot";
    } else {
        EXPECT_EQ(writer_.Read("?"), slot.slot) << "a message for another stays for it";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Slot, ModuleLinkTakeTest,
    ::testing::Values(SlotCase{"open", "Kvo.File.Open:/media/clip.avi;", true},
                      SlotCase{"release", "Kvo.Window.Free", true},
                      SlotCase{"unknown_property", "Kvo.File.Speed:2;", true},
                      SlotCase{"garbage_after_tag", "Kvo.;;;", true},
                      SlotCase{"other_module", "Zyn.Object.Diffuse:255;", false},
                      SlotCase{"report_for_toolbar", "Tbx.File.Length:1000;", false},
                      SlotCase{"unknown_tag", "Lur.File.State:Play;", false},
                      SlotCase{"tag_in_other_case", "kvo.File.State:Play;", false},
                      SlotCase{"tag_without_dot", "KvoFile.State:Play;", false},
                      SlotCase{"tag_prefix", "Kvox.File.State:Play;", false},
                      SlotCase{"no_separator", "Kvo", false}),
    [](const auto& param) { return std::string(param.param.name); });

TEST_F(ModuleLinkTest, FieldsAreCutAsTheToolbarCutsThem) {
    writer_.Write("Kvo.File.Open:C:\\clips\\a.b;c.avi;");
    const std::optional<TakenMessage> taken = link_.Poll();
    ASSERT_TRUE(taken);
    EXPECT_EQ(taken->fields.object, "File");
    EXPECT_EQ(taken->fields.property, "Open");
    EXPECT_EQ(taken->fields.value, "C:\\clips\\a.b");
}

TEST_F(ModuleLinkTest, LeavesWhatItIsToldToLeave) {
    link_.LeaveWhen([](const MessageFields& fields) { return fields.object == "Window"; });
    writer_.Write("Kvo.Window.Free");
    EXPECT_FALSE(link_.Poll());
    EXPECT_EQ(writer_.Read("?"), "Kvo.Window.Free");
}

// Holds the writers' lock as another writer would, from another open of the lock file.
class HeldLock {
  public:
    explicit HeldLock(const std::filesystem::path& section)
        : fd_(::open((section / "coma.lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600)) {
        ::flock(fd_, LOCK_EX);
    }
    ~HeldLock() { ::close(fd_); }
    HeldLock(const HeldLock&) = delete;
    HeldLock& operator=(const HeldLock&) = delete;

  private:
    int fd_;
};

// Replaces the slot's text without the lock, as the holder of the lock may.
void ReplaceSlot(const std::filesystem::path& slot, const std::string& text) {
    const std::filesystem::path next = slot.string() + ".next";
    std::ofstream(next, std::ios::binary | std::ios::trunc) << text;
    std::filesystem::rename(next, slot);
}

TEST_F(ModuleLinkTest, MessageChangedBeforeTheTakeIsLeftToTheNewerWriter) {
    writer_.Write("Kvo.File.State:Pause;");
    std::optional<HeldLock> lock(std::in_place, config_.Section());
    std::optional<TakenMessage> taken;
    std::thread module([&] { taken = link_.Poll(); });
    // The module has read its message by now and waits for the lock to take it.
    std::this_thread::sleep_for(200ms);
    ReplaceSlot(config_.Slot(), "Zyn.Object.Diffuse:255;");
    lock.reset();
    module.join();
    EXPECT_FALSE(taken);
    EXPECT_EQ(writer_.Read("?"), "Zyn.Object.Diffuse:255;");
}

TEST_F(ModuleLinkTest, ReportWaitsWhileTheSlotIsBusyAndGoesOutOnceItIsFree) {
    std::vector<std::string> written;
    link_.OnReportWritten([&](const std::string& report) { written.push_back(report); });
    link_.Reports().PushLength(60'000);
    link_.Reports().PushPosition(250);

    writer_.Write("Zyn.Object.Diffuse:255;");
    EXPECT_FALSE(link_.Poll());
    EXPECT_EQ(writer_.Read("?"), "Zyn.Object.Diffuse:255;");
    writer_.Write("Tbx.File.Position:100;");  // the toolbar has not taken an earlier report
    EXPECT_FALSE(link_.Poll());
    EXPECT_EQ(writer_.Read("?"), "Tbx.File.Position:100;");
    EXPECT_TRUE(written.empty());

    writer_.Write("");
    link_.Poll();
    EXPECT_EQ(writer_.Read("?"), "Tbx.File.Length:60000;");
    link_.Poll();
    EXPECT_EQ(writer_.Read("?"), "Tbx.File.Length:60000;") << "one report at a time";
    writer_.Write("");
    link_.Poll();
    EXPECT_EQ(writer_.Read("?"), "Tbx.File.Position:250;");
    EXPECT_EQ(written,
              (std::vector<std::string>{"Tbx.File.Length:60000;", "Tbx.File.Position:250;"}));
    EXPECT_TRUE(link_.Reports().Empty());
}

// What the queue holds after a few events, oldest first.
struct QueueCase {
    const char* name;
    std::vector<std::string> events;
    std::vector<std::string> kept;
};

std::vector<std::string> Drain(ReportQueue& queue) {
    std::vector<std::string> texts;
    for (; !queue.Empty(); queue.Pop()) {
        texts.push_back(queue.Front());
    }
    return texts;
}

class ReportQueueTest : public ::testing::TestWithParam<QueueCase> {};

TEST_P(ReportQueueTest, KeepsAndDropsByOneRule) {
    ReportQueue queue;
    for (const std::string& event : GetParam().events) {
        const char kind = event[0];
        const std::int32_t value = event.size() > 1 ? std::stoi(event.substr(1)) : 0;
        switch (kind) {
            case 'L':
                queue.PushLength(value);
                break;
            case 'P':
                queue.PushPosition(value);
                break;
            case 'S':
                queue.PushStop();
                break;
            case 'C':
                queue.PushClosed();
                break;
            case 'E':
                queue.PushError("cannot read");
                break;
            case 'O':
                queue.DropForOpen();
                break;
            case 'R':
                queue.DropForResume();
                break;
            default:
                FAIL() << "unknown event " << event;
        }
    }
    EXPECT_EQ(Drain(queue), GetParam().kept);
}

// L: Length, P: Position, S: Stop, C: the window closed, E: Error, O: a new Open, R: a resume.
INSTANTIATE_TEST_SUITE_P(
    Events, ReportQueueTest,
    ::testing::Values(
        QueueCase{"only_the_newest_position",
                  {"L1000", "P250", "P500", "P750"},
                  {"Tbx.File.Length:1000;", "Tbx.File.Position:750;"}},
        QueueCase{"every_length_and_stop_in_order",
                  {"L1000", "P900", "S", "L2000", "S"},
                  {"Tbx.File.Length:1000;", "Tbx.File.Position:900;", "Tbx.File.State:Stop;",
                   "Tbx.File.Length:2000;", "Tbx.File.State:Stop;"}},
        QueueCase{"open_drops_everything_of_the_earlier_file",
                  {"L1000", "P500", "S", "E", "O", "L3000"},
                  {"Tbx.File.Length:3000;"}},
        QueueCase{"resume_drops_positions_and_stops",
                  {"L1000", "P990", "S", "R", "P10"},
                  {"Tbx.File.Length:1000;", "Tbx.File.Position:10;"}},
        QueueCase{"a_close_waits_in_order_with_the_rewind",
                  {"L1000", "P500", "C", "P0"},
                  {"Tbx.File.Length:1000;", "Tbx.Window.Closed:;", "Tbx.File.Position:0;"}},
        QueueCase{"resume_drops_a_close", {"C", "P0", "R", "P10"}, {"Tbx.File.Position:10;"}},
        QueueCase{"resume_keeps_an_error", {"E", "R"}, {"Tbx.File.Error:cannot read;"}},
        QueueCase{"nothing_waiting", {"O", "R"}, {}}),
    [](const auto& param) { return std::string(param.param.name); });

TEST(ReportMilliseconds, ClampsToThirtyTwoBits) {
    EXPECT_EQ(ReportMilliseconds(1.2344), 1234);
    EXPECT_EQ(ReportMilliseconds(1e12), 2147483647);
    EXPECT_EQ(ReportMilliseconds(-1e12), -2147483647 - 1);
    EXPECT_EQ(ReportMilliseconds(std::nan("")), 0);
}

}  // namespace
}  // namespace velmo
