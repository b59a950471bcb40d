// The file slot of the mailbox against real files, folders, permissions and processes.
#include <fcntl.h>
#include <grp.h>
#include <poll.h>
#include <pwd.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <thread>

#include <gtest/gtest.h>

#include "base/error.h"
#include "channel/fields.h"
#include "channel/mailbox_store.h"
#include "support/file_text.h"
#include "support/lock_holder.h"

namespace velmo {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

class MailboxStoreTest : public ::testing::Test {
  protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "velmo-store-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        root_ = pattern;
        ::setenv("XDG_CONFIG_HOME", root_.c_str(), 1);
        store_.Open();
    }

    void TearDown() override {
        // Cases take permissions away; give them back so that the tree can go.
        for (const auto& entry : fs::recursive_directory_iterator(root_)) {
            if (entry.is_directory() && !entry.is_symlink()) {
                fs::permissions(entry.path(), fs::perms::owner_all, fs::perm_options::add);
            }
        }
        fs::remove_all(root_);
    }

    fs::path Ulvo() const { return root_ / "Ulvo"; }
    fs::path Velmo() const { return Ulvo() / "Velmo"; }
    fs::path Slot() const { return Velmo() / "coma"; }

    fs::path root_;
    MailboxStore store_;
};

// Puts bytes in a place of the tree behind the store's back.
void PutFile(const fs::path& path, const std::string& bytes) {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
}

using test::FileText;

struct CarriedCase {
    const char* text;
    const char* value;  // what a reader cuts out of it
};

TEST_F(MailboxStoreTest, CarriesMessagesWhole) {
    const CarriedCase cases[] = {
        {"Kvo.Window.Free:", ""},
        {"Tbx.File.Length:12", "12"},
        {R"(Kvo.File.Open:C:\Users\a.b\clip.v1.2.avi;)", R"(C:\Users\a.b\clip.v1.2.avi)"},
        {R"(Zyn.File.Open:D:\x.y\ship.mesh.x;Tbx.File.Length:5;)", R"(D:\x.y\ship.mesh.x)"},
        {"Kvo.File.Open:/home/u/Видео/фильм.avi;", "/home/u/Видео/фильм.avi"},
    };
    for (const auto& c : cases) {
        store_.Write(c.text);
        const std::string read = store_.Read("a");
        EXPECT_EQ(read, c.text);
        EXPECT_EQ(SplitMessage(read).value, c.value) << c.text;
    }
}

TEST_F(MailboxStoreTest, LastWriterWinsAcrossStores) {
    MailboxStore other;
    other.Open();
    store_.Write("Kvo.File.State:Play;");
    other.Write("Kvo.File.State:Pause;");
    EXPECT_EQ(store_.Read(""), "Kvo.File.State:Pause;");
}

TEST_F(MailboxStoreTest, EmptyValueIsPresentAndReadsEmpty) {
    store_.Write("Kvo.File.State:Play;");
    store_.Write("");
    EXPECT_EQ(store_.Read("a"), "");
    ASSERT_TRUE(fs::is_regular_file(Slot()));
    EXPECT_EQ(fs::file_size(Slot()), 0u);
}

TEST_F(MailboxStoreTest, MissingFolderOrValueReadsAsDefault) {
    const std::function<void()> removals[] = {
        [&] { fs::remove_all(Velmo()); },
        [&] { fs::remove(Slot()); },
        [&] { fs::remove_all(Ulvo()); },
    };
    for (const auto& remove : removals) {
        store_.Write("stale");
        remove();
        EXPECT_EQ(store_.Read("a"), "a");
        EXPECT_EQ(store_.Read(""), "");
    }
}

TEST_F(MailboxStoreTest, ValueNamesAreCaseInsensitive) {
    store_.Write("Kvo.File.State:Stop;", "Coma");
    EXPECT_EQ(store_.Read("", "coma"), "Kvo.File.State:Stop;");
    store_.Write("Kvo.File.State:Play;", "COMA");
    EXPECT_EQ(store_.Read("", "Coma"), "Kvo.File.State:Play;");
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(Velmo())) {
        names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    // One slot whatever the spelling; the writers' lock lives beside it.
    EXPECT_EQ(names, (std::vector<std::string>{"coma", "coma.lock"}));
}

// Without a umask to hide it, any mode wider than private shows.
class NoUmask {
  public:
    NoUmask() : saved_(::umask(0)) {}
    ~NoUmask() { ::umask(saved_); }
    NoUmask(const NoUmask&) = delete;
    NoUmask& operator=(const NoUmask&) = delete;

  private:
    mode_t saved_;
};

TEST_F(MailboxStoreTest, CreatesPrivateFoldersAndFile) {
    const NoUmask noUmask;
    fs::remove_all(Ulvo());
    MailboxStore store;
    store.Open();
    const auto mode = [](const fs::path& path) {
        struct stat info {};
        EXPECT_EQ(::lstat(path.c_str(), &info), 0) << path;
        return info.st_mode & 07777;
    };
    EXPECT_EQ(mode(Ulvo()), 0700u);
    EXPECT_FALSE(fs::exists(Velmo()));
    store.Write("Kvo.File.State:Play;");
    EXPECT_EQ(mode(Velmo()), 0700u);
    EXPECT_EQ(mode(Slot()), 0600u);
}

// The store's answer in a child process without root's privileges, since root reads and writes
// through any permission. Empty when the child did not finish in time (killed) or crashed.
struct ChildAnswer {
    bool finished = false;
    std::string text;  // "value:<read text>", "error:<error text>" or "skip:<why>"
};

ChildAnswer AskAsUnprivileged(const fs::path& tree, const std::function<std::string()>& ask) {
    int fds[2];
    if (::pipe(fds) != 0) {
        return {};
    }
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::close(fds[0]);
        std::string answer;
        const passwd* nobody = ::getpwnam("nobody");
        if (::geteuid() == 0 && nobody == nullptr) {
            answer = "skip:no user nobody to drop root's privileges to";
        } else if (::geteuid() == 0) {
            bool handedOver = true;
            for (const auto& entry : fs::recursive_directory_iterator(tree)) {
                handedOver = ::lchown(entry.path().c_str(), nobody->pw_uid, nobody->pw_gid) == 0 &&
                             handedOver;
            }
            handedOver = ::lchown(tree.c_str(), nobody->pw_uid, nobody->pw_gid) == 0 && handedOver;
            if (!handedOver) {
                answer = "skip:cannot hand the tree to user nobody";
            } else if (::setgroups(0, nullptr) != 0 || ::setgid(nobody->pw_gid) != 0 ||
                       ::setuid(nobody->pw_uid) != 0) {
                answer = "skip:cannot drop root's privileges";
            }
        }
        if (answer.empty()) {
            try {
                answer = "value:" + ask();
            } catch (const Error& error) {
                answer = std::string("error:") + error.what();
            }
        }
        [[maybe_unused]] const ssize_t written = ::write(fds[1], answer.data(), answer.size());
        ::_exit(0);
    }
    ::close(fds[1]);
    ChildAnswer result;
    const auto deadline = std::chrono::steady_clock::now() + 10s;
    pollfd readable{fds[0], POLLIN, 0};
    char chunk[4096];
    for (;;) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0 || ::poll(&readable, 1, static_cast<int>(left.count())) <= 0) {
            ::kill(pid, SIGKILL);
            break;
        }
        const ssize_t got = ::read(fds[0], chunk, sizeof chunk);
        if (got <= 0) {
            break;
        }
        result.text.append(chunk, static_cast<std::size_t>(got));
    }
    ::close(fds[0]);
    int status = 0;
    ::waitpid(pid, &status, 0);
    result.finished = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    return result;
}

struct FaultCase {
    const char* name;
    std::function<void(const fs::path& velmo, const fs::path& slot)> make;
    bool write;  // the operation that meets the fault
    const char* error;
};

TEST_F(MailboxStoreTest, FaultyPlacesRaiseTheirErrors) {
    const auto chmod = [](const fs::path& path, mode_t mode) { ::chmod(path.c_str(), mode); };
    const FaultCase cases[] = {
        {"a NUL byte",
         [](auto&, auto& slot) { PutFile(slot, std::string("Kvo.File\0Open:a;", 16)); }, false,
         "Invalid data type for 'coma'"},
        {"a folder in place of the file", [](auto&, auto& slot) { fs::create_directories(slot); },
         false, "Invalid data type for 'coma'"},
        {"a 10 MiB file", [](auto&, auto& slot) { PutFile(slot, std::string(10 << 20, 'x')); },
         false, "Invalid data type for 'coma'"},
        {"a FIFO in place of the file",
         [](auto& velmo, auto& slot) {
             fs::create_directories(velmo);
             ::mkfifo(slot.c_str(), 0600);
         },
         false, "Invalid data type for 'coma'"},
        {"a file without read permission",
         [&](auto&, auto& slot) {
             PutFile(slot, "Kvo.File.State:Play;");
             chmod(slot, 0);
         },
         false, "Failed to get data for 'coma'"},
        {"Velmo missing and Ulvo read-only",
         [&](auto& velmo, auto&) {
             fs::remove_all(velmo);
             chmod(velmo.parent_path(), 0500);
         },
         true, "Failed to create key Velmo"},
        {"a file in place of Velmo", [](auto& velmo, auto&) { PutFile(velmo, "x"); }, true,
         "Failed to create key Velmo"},
        {"Velmo read-only",
         [&](auto& velmo, auto&) {
             fs::create_directories(velmo);
             chmod(velmo, 0500);
         },
         true, "Failed to set data for 'coma'"},
        {"a folder in place of the file, written",
         [](auto&, auto& slot) { fs::create_directories(slot); }, true,
         "Failed to set data for 'coma'"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(Ulvo());
        store_.Open();
        c.make(Velmo(), Slot());
        const ChildAnswer answer = AskAsUnprivileged(root_, [&] {
            MailboxStore store;
            store.Open();
            if (c.write) {
                store.Write("Kvo.File.State:Play;");
                return std::string();
            }
            return store.Read("default");
        });
        if (answer.text.starts_with("skip:")) {
            GTEST_SKIP() << answer.text;
        }
        EXPECT_TRUE(answer.finished) << "the store hung or crashed";
        EXPECT_EQ(answer.text, std::string("error:") + c.error);
    }
}

// Another process that keeps the writers' lock (a module stopped inside its write, or one of
// another maker that keeps the lock file) makes a write fail within its bound, not wait on it;
// once it lets go, writes go through again.
TEST_F(MailboxStoreTest, ALockHeldByAnotherProcessFailsTheWriteWithinItsBound) {
    store_.Write("Kvo.File.State:Play;");
    for (const fs::path& held : {Velmo(), Velmo() / "coma.lock"}) {
        SCOPED_TRACE(held.string());
        const pid_t holder = test::HoldLock(held);
        ASSERT_GT(holder, 0);

        const auto before = std::chrono::steady_clock::now();
        EXPECT_THROW(
            {
                try {
                    store_.Write("Kvo.File.State:Stop;");
                } catch (const Error& error) {
                    EXPECT_STREQ(error.what(), "Failed to set data for 'coma'");
                    throw;
                }
            },
            Error);
        EXPECT_THROW(store_.WriteIfHolds("Kvo.File.State:Play;", "", "a"), Error);
        // The holder keeps it for good; only a bound ends the wait, far below this.
        EXPECT_LT(std::chrono::steady_clock::now() - before, 2s);
        EXPECT_EQ(FileText(Slot()), "Kvo.File.State:Play;");

        ::kill(holder, SIGKILL);
        ::waitpid(holder, nullptr, 0);
        store_.Write("Kvo.File.State:Stop;");
        EXPECT_EQ(FileText(Slot()), "Kvo.File.State:Stop;");
        store_.Write("Kvo.File.State:Play;");
    }
}

TEST_F(MailboxStoreTest, ReplacesALinkInTheSlotsPlaceAndLeavesItsTarget) {
    const fs::path elsewhere = root_ / "elsewhere.txt";
    std::ofstream(elsewhere) << "keep";
    fs::create_directories(Velmo());
    fs::create_symlink(elsewhere, Slot());
    store_.Write("Kvo.File.State:Play;");
    EXPECT_FALSE(fs::is_symlink(Slot()));
    EXPECT_EQ(FileText(Slot()), "Kvo.File.State:Play;");
    EXPECT_EQ(FileText(elsewhere), "keep");
}

// Kills the child process it holds when the test leaves early.
class ChildGuard {
  public:
    explicit ChildGuard(pid_t pid) : pid_(pid) {}
    ~ChildGuard() { Kill(); }
    ChildGuard(const ChildGuard&) = delete;
    ChildGuard& operator=(const ChildGuard&) = delete;
    void Kill() {
        if (pid_ > 0) {
            ::kill(pid_, SIGKILL);
            ::waitpid(pid_, nullptr, 0);
            pid_ = -1;
        }
    }

  private:
    pid_t pid_;
};

TEST_F(MailboxStoreTest, ReaderNeverSeesAHalfWrittenValue) {
    // Large and of different lengths, so that both a mix and a cut-off would show.
    const std::string first = "Kvo.File.Open:" + std::string(40'000, 'a') + ";";
    const std::string second = "Zyn.File.Open:" + std::string(20'000, 'b') + ";";
    store_.Write(first);
    const pid_t writer = ::fork();
    ASSERT_GE(writer, 0);
    if (writer == 0) {
        MailboxStore store;
        store.Open();
        try {
            for (;;) {
                store.Write(second);
                store.Write(first);
            }
        } catch (const Error&) {
            ::_exit(1);
        }
    }
    ChildGuard guard(writer);
    int reads = 0;
    int seenFirst = 0;
    int seenSecond = 0;
    const auto deadline = std::chrono::steady_clock::now() + 60s;
    while ((reads < 3000 || seenFirst == 0 || seenSecond == 0) &&
           std::chrono::steady_clock::now() < deadline) {
        const std::string text = store_.Read("missing");
        ++reads;
        seenFirst += text == first;
        seenSecond += text == second;
        ASSERT_TRUE(text == first || text == second)
            << "read " << reads << " saw " << text.size() << " bytes: " << text.substr(0, 40);
    }
    EXPECT_GT(seenFirst, 0);
    EXPECT_GT(seenSecond, 0);

    guard.Kill();
    const std::string left = store_.Read("missing");
    EXPECT_TRUE(left == first || left == second);
    // What a writer killed between writing its private file and the rename leaves behind.
    std::ofstream(Velmo() / "coma.k1ll3d", std::ios::binary) << first.substr(0, 1000);
    EXPECT_EQ(store_.Read("missing"), left);
    store_.Write("Kvo.File.State:Play;");
    EXPECT_EQ(store_.Read("missing"), "Kvo.File.State:Play;");
}

}  // namespace
}  // namespace velmo
