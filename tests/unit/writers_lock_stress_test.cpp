// Commands against reports, as fast as both sides can go, in separate processes: with the
// writers' lock no command is ever replaced by a report; without it some are, so the check
// is known to see the loss. Writers racing into an empty slot: one wins, whatever lies in the
// lock file's place, and a writer that cannot lock fails instead of writing.
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <set>
#include <sstream>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "base/error.h"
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

// Racing writers run as a user of their own: as root that is nobody, so that a file of root's
// is another user's file to them.
struct Writer {
    uid_t uid = ::geteuid();
    gid_t gid = ::getegid();

    static Writer ForThisRun() { return ::geteuid() == 0 ? Writer{65534, 65534} : Writer{}; }
    bool Other() const { return uid != ::geteuid(); }
    void Become() const {
        if (Other() && (::setresgid(gid, gid, gid) != 0 || ::setresuid(uid, uid, uid) != 0)) {
            ::_exit(3);
        }
    }
};

enum class WriterEnd { kLost = 0, kWon = 1, kFailed = 2 };

struct RaceRound {
    int winners = 0;
    int failures = 0;
};

// Four processes released at once each write their own text into the slot only while it is
// empty.
RaceRound RaceOnce(const Writer& writer) {
    int start[2];
    EXPECT_EQ(::pipe(start), 0);
    std::vector<pid_t> racers;
    for (int i = 0; i < 4; ++i) {
        const pid_t racer = ::fork();
        if (racer == 0) {
            ::close(start[1]);
            writer.Become();
            MailboxStore store;
            store.Open();
            char go = 0;
            (void)!::read(start[0], &go, 1);
            try {
                const bool won =
                    store.WriteIfHolds("", "Kvo.File.Position:" + std::to_string(i) + ";");
                ::_exit(static_cast<int>(won ? WriterEnd::kWon : WriterEnd::kLost));
            } catch (const Error& error) {
                const bool storesError =
                    error.what() == std::string("Failed to set data for 'coma'");
                ::_exit(storesError ? static_cast<int>(WriterEnd::kFailed) : 4);
            }
        }
        racers.push_back(racer);
    }
    ::close(start[0]);
    ::close(start[1]);
    RaceRound round;
    for (const pid_t racer : racers) {
        int status = 0;
        ::waitpid(racer, &status, 0);
        const int end = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        round.winners += end == static_cast<int>(WriterEnd::kWon) ? 1 : 0;
        round.failures += end == static_cast<int>(WriterEnd::kFailed) ? 1 : 0;
        EXPECT_TRUE(end >= 0 && end <= 2) << "a racer ended with " << status;
    }
    return round;
}

struct LockPlace {
    const char* name;
    // What lies in the lock file's place, or in the section folder's, before the race.
    void (*prepare)(const fs::path& section, const Writer& writer);
    bool needsOtherUser;
    bool writesFail;
};

// Gives path (a link itself, not what it names) to uid; a race set up wrong must not run.
void HandOver(const fs::path& path, uid_t uid, gid_t gid) {
    if (::lchown(path.c_str(), uid, gid) != 0) {
        throw std::system_error(errno, std::generic_category(), "lchown " + path.string());
    }
}

void OwnTree(const fs::path& root, const Writer& writer) {
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        HandOver(entry.path(), writer.uid, writer.gid);
    }
    HandOver(root, writer.uid, writer.gid);
}

const LockPlace kLockPlaces[] = {
    {"a normal lock file", [](const fs::path&, const Writer&) {}, false, false},
    {"a symbolic link",
     [](const fs::path& section, const Writer&) {
         fs::create_symlink(section.parent_path() / "elsewhere", section / "coma.lock");
     },
     false, false},
    {"a folder",
     [](const fs::path& section, const Writer&) { fs::create_directory(section / "coma.lock"); },
     false, false},
    {"another user's file",
     [](const fs::path& section, const Writer&) {
         std::ofstream(section / "coma.lock").flush();
         HandOver(section / "coma.lock", 0, 0);
         ::chmod((section / "coma.lock").c_str(), 0600);
     },
     true, false},
    // Another user's folder that the writer may still write into: it can hold no lock of ours.
    {"another user's open folder with a link for the lock file",
     [](const fs::path& section, const Writer&) {
         fs::create_symlink(section.parent_path() / "elsewhere", section / "coma.lock");
         HandOver(section, 0, 0);
         ::chmod(section.c_str(), 0777);
         ::chmod((section / "coma").c_str(), 0666);
     },
     true, true},
};

TEST(WritersLockRace, OneWinnerWhateverLiesInTheLocksPlace) {
    const Writer writer = Writer::ForThisRun();
    for (const LockPlace& place : kLockPlaces) {
        SCOPED_TRACE(place.name);
        if (place.needsOtherUser && !writer.Other()) {
            std::printf("skipped without root: %s\n", place.name);
            continue;
        }
        test::ScratchConfig config;
        fs::create_directories(config.Section());
        ::chmod(config.Section().parent_path().c_str(), 0700);
        ::chmod(config.Section().c_str(), 0700);
        std::ofstream(config.Slot()).flush();
        OwnTree(config.Root(), writer);
        place.prepare(config.Section(), writer);
        int doubleWins = 0;
        int rounds = 0;
        for (; rounds < 300 && !HasFailure(); ++rounds) {
            std::ofstream(config.Slot(), std::ios::trunc).flush();
            const RaceRound round = RaceOnce(writer);
            if (place.writesFail) {
                ASSERT_EQ(round.failures, 4) << "round " << rounds;
                ASSERT_EQ(FileText(config.Slot()), "") << "a writer wrote without the lock";
            } else {
                ASSERT_EQ(round.failures, 0) << "round " << rounds;
                ASSERT_GE(round.winners, 1) << "round " << rounds;
            }
            doubleWins += round.winners > 1 ? 1 : 0;
        }
        EXPECT_EQ(doubleWins, 0) << "two or more winners in " << doubleWins << " of " << rounds;
    }
}

// A writer holds the lock of the section folder while the folder is removed and made again:
// a writer of the new folder is not held up by it, and the two do not both win.
TEST(WritersLockRace, AFolderMadeAgainIsNotWonTwice) {
    test::ScratchConfig config;
    MailboxStore store;
    store.Open();
    store.Write("");
    std::mutex mutex;
    std::condition_variable changed;
    bool holding = false;
    bool replaced = false;
    std::vector<std::string> seen;
    bool oldWriterWon = false;
    std::thread oldWriter([&] {
        MailboxStore own;
        own.Open();
        oldWriterWon = own.WriteIf(
            [&](const std::string& current) {
                std::unique_lock lock(mutex);
                seen.push_back(current);
                holding = true;
                changed.notify_all();
                changed.wait(lock, [&] { return replaced; });
                return current.empty();
            },
            "Kvo.File.State:Play;");
    });
    {
        std::unique_lock lock(mutex);
        changed.wait(lock, [&] { return holding; });
    }
    fs::remove_all(config.Section());
    const bool newWriterWon = store.WriteIfHolds("", "Kvo.File.State:Pause;", "");
    {
        std::lock_guard lock(mutex);
        replaced = true;
        changed.notify_all();
    }
    oldWriter.join();
    EXPECT_TRUE(newWriterWon);
    EXPECT_FALSE(oldWriterWon) << "both writers won; the old one read " << seen.front();
    EXPECT_EQ(store.Read(""), "Kvo.File.State:Pause;");
}

}  // namespace
}  // namespace velmo
