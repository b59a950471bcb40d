// The slot watch against a real slot folder: a module that sleeps until the slot changes still
// takes every message meant for it, whoever wrote it and however.
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "channel/mailbox_store.h"
#include "channel/module_link.h"
#include "channel/slot_watch.h"
#include "support/scratch_config.h"
#include "support/waiting.h"

namespace velmo {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

constexpr const char* kRelease = "Kvo.Window.Free";

// A module's loop on a thread of its own: it looks at the slot only when the watch wakes it.
class WatchedModule {
  public:
    explicit WatchedModule(SlotWatch::Mode mode) {
        store_.Open();
        watch_.emplace(store_, mode);
    }
    ~WatchedModule() { Stop(); }

    // Reports waiting before the loop starts; the queue is the loop's own once it runs.
    ReportQueue& Reports() { return link_.Reports(); }

    void Start() {
        thread_ = std::thread([this] {
            for (;;) {
                while (const auto taken = link_.Poll()) {
                    if (taken->text == kRelease) {
                        return;
                    }
                    const std::lock_guard guard(mutex_);
                    taken_.push_back(taken->text);
                }
                // Far beyond any test's bound: a missed change fails the test, not the wait.
                watch_->Wait(30s);
            }
        });
    }

    void Stop() {
        if (thread_.joinable()) {
            MailboxStore writer;
            writer.Open();
            writer.Write(kRelease);
            thread_.join();
        }
    }

    std::vector<std::string> Taken() const {
        const std::lock_guard guard(mutex_);
        return taken_;
    }
    bool Took(const std::string& text) const {
        const auto taken = Taken();
        return std::find(taken.begin(), taken.end(), text) != taken.end();
    }

  private:
    MailboxStore store_;
    std::optional<SlotWatch> watch_;
    ModuleLink link_{store_, "Kvo", "watched module"};
    std::thread thread_;
    mutable std::mutex mutex_;
    std::vector<std::string> taken_;
};

class SlotWatchTest : public ::testing::TestWithParam<SlotWatch::Mode> {
  protected:
    void SetUp() override { writer_.Open(); }

    test::ScratchConfig config_;
    MailboxStore writer_;
};

TEST_P(SlotWatchTest, TakesAMessageWrittenByRename) {
    WatchedModule module(GetParam());
    module.Start();
    writer_.Write("Kvo.File.State:Play;");
    EXPECT_TRUE(test::Eventually([&] { return module.Took("Kvo.File.State:Play;"); }));
    EXPECT_EQ(writer_.Read("?"), "");
}

TEST_P(SlotWatchTest, TakesAMessageWrittenInPlace) {
    writer_.Write("");
    WatchedModule module(GetParam());
    module.Start();
    const std::string text = "Kvo.File.State:Pause;";
    const int fd = ::open(config_.Slot().c_str(), O_WRONLY | O_TRUNC);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::write(fd, text.data(), text.size()), static_cast<ssize_t>(text.size()));
    ::close(fd);
    EXPECT_TRUE(test::Eventually([&] { return module.Took(text); }));
}

TEST_P(SlotWatchTest, TakesAMessageAfterTheFoldersAreMadeAgain) {
    WatchedModule module(GetParam());
    module.Start();
    writer_.Write("Kvo.File.State:Play;");
    ASSERT_TRUE(test::Eventually([&] { return module.Took("Kvo.File.State:Play;"); }));

    fs::remove_all(config_.Root() / "Ulvo");
    std::this_thread::sleep_for(50ms);
    writer_.Write("Kvo.File.State:Stop;");
    EXPECT_TRUE(test::Eventually([&] { return module.Took("Kvo.File.State:Stop;"); }));
    writer_.Write("Kvo.File.State:Pause;");
    EXPECT_TRUE(test::Eventually([&] { return module.Took("Kvo.File.State:Pause;"); }));
}

TEST_P(SlotWatchTest, OfABurstTheLastIsTakenAndNoneTwice) {
    WatchedModule module(GetParam());
    module.Start();
    std::string last;
    for (int i = 0; i < 100; ++i) {
        last = "Kvo.File.Position:" + std::to_string(i) + ";";
        writer_.Write(last);
    }
    EXPECT_TRUE(test::Eventually([&] { return module.Took(last); }));
    module.Stop();
    const auto taken = module.Taken();
    EXPECT_EQ(std::set<std::string>(taken.begin(), taken.end()).size(), taken.size());
    EXPECT_EQ(taken.back(), last);
}

TEST_P(SlotWatchTest, AWaitingReportGoesOutOnceTheSlotIsEmptied) {
    writer_.Write("Tbx.File.Position:100;");
    WatchedModule module(GetParam());
    module.Reports().PushStop();
    module.Start();
    EXPECT_TRUE(test::Stays([&] { return writer_.Read("?") == "Tbx.File.Position:100;"; }, 200ms));
    writer_.Write("");
    EXPECT_TRUE(test::Eventually([&] { return writer_.Read("?") == "Tbx.File.State:Stop;"; }));
}

INSTANTIATE_TEST_SUITE_P(Modes, SlotWatchTest,
                         ::testing::Values(SlotWatch::Mode::kNotify, SlotWatch::Mode::kPoll),
                         [](const auto& param) {
                             return param.param == SlotWatch::Mode::kNotify ? "notify" : "poll";
                         });

TEST(SlotWatchIdle, SleepsWhileNothingChanges) {
    test::ScratchConfig config;
    MailboxStore store;
    store.Open();
    store.Write("");
    SlotWatch watch(store);
    watch.TakeNotices();
    EXPECT_EQ(watch.LookEvery(), std::nullopt) << "a notified watch never needs to look";
    EXPECT_FALSE(watch.Wait(100ms));
    store.Write("Kvo.File.State:Play;");
    EXPECT_TRUE(watch.Wait(5s));
}

}  // namespace
}  // namespace velmo
