// Commands against reports, as fast as both sides can go, in separate processes: with the
// writers' lock no command is ever replaced by a report; without it some are, so the check
// is known to see the loss.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "channel/fields.h"
#include "channel/mailbox_store.h"
#include "channel/module_link.h"
#include "support/file_text.h"
#include "support/scratch_config.h"

namespace velmo {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

constexpr const char* kRelease = "Kvo.Window.Free";

using test::FileText;

// A module of another maker that knows nothing of the lock: it reads, then replaces.
class UnlockedModule {
  public:
    explicit UnlockedModule(fs::path slot) : slot_(std::move(slot)) {}

    // Returns the message taken, or nothing; writes the report into a slot it read as empty.
    std::optional<std::string> Poll(const std::string& report) {
        const std::string text = FileText(slot_);
        if (text.empty()) {
            Replace(report);
            return std::nullopt;
        }
        if (SplitMessage(text).target != "Kvo") {
            return std::nullopt;
        }
        Replace("");
        return text;
    }

  private:
    void Replace(const std::string& text) {
        const fs::path next = slot_.string() + ".unlocked";
        std::ofstream(next, std::ios::binary | std::ios::trunc) << text;
        fs::rename(next, slot_);
    }

    fs::path slot_;
};

// The module process: takes commands and keeps a position report waiting at all times. At the
// release it writes what it took, one per line, to the log and ends.
[[noreturn]] void RunModule(bool locked, const fs::path& slot, const fs::path& log) {
    MailboxStore store;
    store.Open();
    ModuleLink link(store, "Kvo", "stress module");
    UnlockedModule unlocked(slot);
    std::ostringstream took;
    for (int position = 0;; ++position) {
        link.Reports().PushPosition(position);
        const std::string report = "Tbx.File.Position:" + std::to_string(position) + ";";
        std::optional<std::string> taken;
        if (locked) {
            if (auto message = link.Poll()) {
                taken = message->text;
            }
        } else {
            taken = unlocked.Poll(report);
        }
        if (taken) {
            if (*taken == kRelease) {
                std::ofstream(log) << took.str();
                ::_exit(0);
            }
            took << *taken << '\n';
        }
    }
}

struct Outcome {
    std::vector<std::string> written;
    std::set<std::string> taken;

    std::vector<std::string> Lost() const {
        std::vector<std::string> lost;
        for (const std::string& command : written) {
            if (taken.count(command) == 0) {
                lost.push_back(command);
            }
        }
        return lost;
    }
};

// The toolbar's side: writes a command, waits for it to leave the slot (taken, or replaced by
// a report), and writes the next one over whatever it finds, for the whole span.
Outcome Stress(bool locked, std::chrono::milliseconds span) {
    test::ScratchConfig config;
    MailboxStore store;
    store.Open();
    store.Write("");
    const fs::path log = config.Root() / "took";
    const pid_t module = ::fork();
    if (module == 0) {
        RunModule(locked, config.Slot(), log);
    }
    Outcome outcome;
    const auto end = std::chrono::steady_clock::now() + span;
    for (int i = 0; std::chrono::steady_clock::now() < end; ++i) {
        const std::string command = "Kvo.File.Position:" + std::to_string(i) + ";";
        store.Write(command);
        outcome.written.push_back(command);
        const auto giveUp = std::chrono::steady_clock::now() + 5s;
        while (store.Read("") == command && std::chrono::steady_clock::now() < giveUp) {
        }
    }
    // Without the lock the release itself may be lost to a report: send it until it is taken.
    int status = 0;
    for (int tries = 0; ::waitpid(module, &status, WNOHANG) == 0; ++tries) {
        if (tries == 100) {
            ::kill(module, SIGKILL);
        }
        store.Write(kRelease);
        std::this_thread::sleep_for(50ms);
    }
    std::istringstream took(FileText(log));
    for (std::string line; std::getline(took, line);) {
        outcome.taken.insert(line);
    }
    return outcome;
}

TEST(WritersLockStress, NoCommandIsLostToAReport) {
    const Outcome outcome = Stress(true, 3s);
    ASSERT_GT(outcome.written.size(), 100u);
    const auto lost = outcome.Lost();
    EXPECT_TRUE(lost.empty()) << lost.size() << " of " << outcome.written.size()
                              << " commands lost, the first: " << lost.front();
}

TEST(WritersLockStress, WithoutTheLockReportsReplaceCommands) {
    const Outcome outcome = Stress(false, 3s);
    ASSERT_GT(outcome.written.size(), 100u);
    EXPECT_FALSE(outcome.Lost().empty()) << "no loss in " << outcome.written.size();
    std::printf("without the lock: %zu of %zu commands lost\n", outcome.Lost().size(),
                outcome.written.size());
}

}  // namespace
}  // namespace velmo
