// velmo-mailbox run as users run it: its output, errors, exit codes and the watch.
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <regex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "channel/mailbox_store.h"
#include "support/file_text.h"

namespace velmo {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

using test::FileText;

// One run of the tool with its output in files; killed and reaped if the test leaves early.
class ToolRun {
  public:
    ToolRun(const fs::path& tool, const std::vector<std::string>& arguments, const fs::path& out,
            const fs::path& err)
        : out_(out), err_(err) {
        std::vector<char*> argv{const_cast<char*>(tool.c_str())};
        for (const auto& argument : arguments) {
            argv.push_back(const_cast<char*>(argument.c_str()));
        }
        argv.push_back(nullptr);
        pid_ = ::fork();
        if (pid_ == 0) {
            const int o = ::open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            const int e = ::open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            if (o < 0 || e < 0 || ::dup2(o, STDOUT_FILENO) < 0 || ::dup2(e, STDERR_FILENO) < 0) {
                ::_exit(127);
            }
            ::execv(tool.c_str(), argv.data());
            ::_exit(127);
        }
    }
    ~ToolRun() {
        if (pid_ > 0) {
            ::kill(pid_, SIGKILL);
            ::waitpid(pid_, nullptr, 0);
        }
    }
    ToolRun(const ToolRun&) = delete;
    ToolRun& operator=(const ToolRun&) = delete;

    void Signal(int number) const { ::kill(pid_, number); }
    // The exit code, or -1 when the run did not end by itself within the bound.
    int Wait(Clock::duration bound = 10s) {
        const auto deadline = Clock::now() + bound;
        int status = 0;
        while (::waitpid(pid_, &status, WNOHANG) == 0) {
            if (Clock::now() >= deadline) {
                return -1;
            }
            std::this_thread::sleep_for(1ms);
        }
        pid_ = -1;
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    std::string Out() const { return FileText(out_); }
    std::string Err() const { return FileText(err_); }

  private:
    pid_t pid_ = -1;
    fs::path out_;
    fs::path err_;
};

struct Result {
    int code;
    std::string out;
    std::string err;
};

class VelmoMailboxTest : public ::testing::Test {
  protected:
    void SetUp() override {
        const char* build = std::getenv("VELMO_BUILD_DIR");
        ASSERT_NE(build, nullptr) << "VELMO_BUILD_DIR names the build tree holding velmo-mailbox";
        tool_ = fs::path(build) / "tools/velmo_mailbox/velmo-mailbox";
        ASSERT_TRUE(fs::exists(tool_)) << tool_;
        std::string pattern = (fs::temp_directory_path() / "velmo-tool-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        root_ = pattern;
        fs::create_directories(root_ / "config");
        ::setenv("XDG_CONFIG_HOME", (root_ / "config").c_str(), 1);
        store_.Open();
    }
    void TearDown() override { fs::remove_all(root_); }

    std::unique_ptr<ToolRun> Start(const std::vector<std::string>& arguments) const {
        return std::make_unique<ToolRun>(tool_, arguments, root_ / "out.txt", root_ / "err.txt");
    }
    Result Run(const std::vector<std::string>& arguments) const {
        auto run = Start(arguments);
        const int code = run->Wait();
        return {code, run->Out(), run->Err()};
    }
    fs::path Slot() const { return root_ / "config/Ulvo/Velmo/coma"; }

    fs::path tool_;
    fs::path root_;
    MailboxStore store_;
};

TEST_F(VelmoMailboxTest, WritesReadsAndClears) {
    const std::string message = R"(Kvo.File.Open:C:\Media\clip.v2.avi;)";
    EXPECT_EQ(Run({"write", message}).code, 0);
    EXPECT_EQ(store_.Read("missing"), message);
    const Result read = Run({"read"});
    EXPECT_EQ(read.code, 0);
    EXPECT_EQ(read.out, message + "\n");
    EXPECT_EQ(Run({"clear"}).code, 0);
    EXPECT_EQ(store_.Read("missing"), "");
    EXPECT_EQ(Run({"read"}).out, "\n");
}

TEST_F(VelmoMailboxTest, ReadOfAMissingSlotPrintsNothing) {
    const Result read = Run({"read"});
    EXPECT_EQ(read.code, 0);
    EXPECT_EQ(read.out, "");
    EXPECT_EQ(read.err, "");
}

TEST_F(VelmoMailboxTest, StoreFailuresGoToStandardErrorWithAFailingExit) {
    fs::create_directories(Slot());
    const Result read = Run({"read"});
    EXPECT_NE(read.code, 0);
    EXPECT_EQ(read.out, "");
    EXPECT_EQ(read.err, "velmo-mailbox: Invalid data type for 'coma'\n");
    const Result write = Run({"write", "Kvo.File.State:Play;"});
    EXPECT_NE(write.code, 0);
    EXPECT_EQ(write.err, "velmo-mailbox: Failed to set data for 'coma'\n");
}

TEST_F(VelmoMailboxTest, BadUsageFailsAndLeavesTheSlotAlone) {
    store_.Write("Kvo.File.State:Play;");
    const std::vector<std::string> usages[] = {
        {}, {"peek"}, {"write"}, {"write", "a", "b"}, {"read", "extra"}, {"clear", "x"},
    };
    for (const auto& arguments : usages) {
        const Result result = Run(arguments);
        EXPECT_NE(result.code, 0) << ::testing::PrintToString(arguments);
        EXPECT_TRUE(result.err.starts_with("velmo-mailbox: ")) << result.err;
        EXPECT_NE(result.err.find("usage: velmo-mailbox"), std::string::npos) << result.err;
    }
    EXPECT_EQ(store_.Read("missing"), "Kvo.File.State:Play;");
    const Result help = Run({"--help"});
    EXPECT_EQ(help.code, 0);
    EXPECT_NE(help.out.find("watch"), std::string::npos);
}

TEST_F(VelmoMailboxTest, WatchPrintsEveryChangeWithATimestamp) {
    store_.Write("");
    auto watch = Start({"watch"});
    const auto lines = [&] {
        std::vector<std::string> found;
        std::istringstream in(watch->Out());
        for (std::string line; std::getline(in, line);) {
            found.push_back(line);
        }
        return found;
    };
    const auto waitForLines = [&](std::size_t count) {
        const auto deadline = Clock::now() + 10s;
        while (lines().size() < count && Clock::now() < deadline) {
            std::this_thread::sleep_for(1ms);
        }
        return lines().size() >= count;
    };
    // Each write waits for the line of the one before, so that no change falls between polls.
    ASSERT_TRUE(waitForLines(1));
    store_.Write("Kvo.File.State:Play;");
    ASSERT_TRUE(waitForLines(2));
    store_.Write("Tbx.File.Length:5400;");
    ASSERT_TRUE(waitForLines(3));
    watch->Signal(SIGINT);
    EXPECT_EQ(watch->Wait(), 0);

    const std::regex line(R"(([0-2]\d:[0-5]\d:[0-6]\d\.\d{3}) (.*))");
    const std::string values[] = {"(empty)", "Kvo.File.State:Play;", "Tbx.File.Length:5400;"};
    const auto printed = lines();
    ASSERT_EQ(printed.size(), std::size(values));
    for (std::size_t i = 0; i < printed.size(); ++i) {
        std::smatch match;
        ASSERT_TRUE(std::regex_match(printed[i], match, line)) << printed[i];
        EXPECT_EQ(match[2], values[i]);
    }
    EXPECT_EQ(watch->Err(), "");
}

TEST_F(VelmoMailboxTest, WatchEndsCleanlyOnTerminate) {
    auto watch = Start({"watch"});
    const auto deadline = Clock::now() + 10s;
    while (watch->Out().empty() && Clock::now() < deadline) {
        std::this_thread::sleep_for(1ms);
    }
    EXPECT_EQ(watch->Out().substr(12), " (missing)\n");
    watch->Signal(SIGTERM);
    EXPECT_EQ(watch->Wait(), 0);
}

}  // namespace
}  // namespace velmo
