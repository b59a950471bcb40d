// Starting module processes on POSIX, with real programs: what a started module finds itself in.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/module_start.h"
#include "support/waiting.h"

namespace velmo {
namespace {

namespace fs = std::filesystem;

// A descriptor the test holds open without close-on-exec while modules start.
constexpr int kHeldDescriptor = 47;

// What a probe module wrote about itself.
struct Probe {
    std::string directory;
    std::string pid;
    std::string session;
    std::string input;
    std::string heldDescriptor;
    std::string frame;
};

// What the toolbar adds to a module's environment, over a stale value of the caller's own.
const ExtraEnvironment kExtra = {"VELMO_TOOLBAR_FRAME=471,278,337,244"};

using Starter = std::function<void(const std::string& path, const std::string& modules)>;

struct StartCase {
    const char* name;
    Starter start;
};

const StartCase kStarters[] = {
    {"StartModule", [](const std::string& path, const std::string&) { StartModule(path, kExtra); }},
    {"StartModuleIn", [](const std::string& path,
                         const std::string& modules) { StartModuleIn(path, modules, kExtra); }},
};

class ModuleStartTest : public ::testing::Test {
  protected:
    void SetUp() override {
        char pattern[] = "/tmp/velmo-start-XXXXXX";
        ASSERT_NE(::mkdtemp(pattern), nullptr);
        root_ = fs::canonical(pattern);
        callerFolder_ = root_ / "caller folder";
        fs::create_directories(callerFolder_);
        fs::create_directories(root_ / "modules");
        savedFolder_ = fs::current_path();
        ::setenv("VELMO_TOOLBAR_FRAME", "0,0,1,1", 1);
        fs::current_path(callerFolder_);
        // The probe must see /dev/null on its standard input whatever the test's own is.
        savedInput_ = ::dup(STDIN_FILENO);
        const int input = ::open((root_ / "caller input").c_str(), O_RDONLY | O_CREAT, 0600);
        ::dup2(input, STDIN_FILENO);
        ::close(input);
        const int original = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
        // A duplicate made with F_DUPFD does not keep close-on-exec.
        ASSERT_EQ(::fcntl(original, F_DUPFD, kHeldDescriptor), kHeldDescriptor);
        ::close(original);
    }

    void TearDown() override {
        ::close(kHeldDescriptor);
        ::dup2(savedInput_, STDIN_FILENO);
        ::close(savedInput_);
        fs::current_path(savedFolder_);
        ::unsetenv("VELMO_TOOLBAR_FRAME");
        ReapChildren();
        fs::remove_all(root_);
    }

    // A shell script at path that records its folder, pid, session, standard input and whether
    // it holds the test's descriptor into marker, written whole by a rename.
    static void WriteProbe(const fs::path& path, const fs::path& marker) {
        fs::create_directories(path.parent_path());
        std::ofstream script(path);
        script << "#!/bin/sh\n"
               << "marker='" << marker.string() << "'\n"
               << "{\n"
               << "  pwd -P\n"
               << "  echo $$\n"
               << "  sed 's/.*) //' /proc/$$/stat | cut -d' ' -f4\n"
               << "  readlink /proc/$$/fd/0\n"
               << "  if [ -e /proc/$$/fd/" << kHeldDescriptor << " ]; then echo held; "
               << "else echo closed; fi\n"
               << "  echo \"$VELMO_TOOLBAR_FRAME\" ; env | grep -c '^VELMO_TOOLBAR_FRAME='\n"
               << "} > \"$marker.part\" && mv \"$marker.part\" \"$marker\"\n";
        script.close();
        fs::permissions(path, fs::perms::owner_all);
    }

    // Polls for the marker for up to 5 s.
    static std::optional<Probe> AwaitProbe(const fs::path& marker) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (!fs::exists(marker)) {
            if (std::chrono::steady_clock::now() > deadline) {
                return std::nullopt;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        std::ifstream file(marker);
        Probe probe;
        std::getline(file, probe.directory);
        std::getline(file, probe.pid);
        std::getline(file, probe.session);
        std::getline(file, probe.input);
        std::getline(file, probe.heldDescriptor);
        std::getline(file, probe.frame);
        std::string count;
        std::getline(file, count);
        probe.frame += " x" + count;
        return probe;
    }

    // Modules are not waited for by the toolbar; the test collects the ones it started.
    static void ReapChildren() {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (::waitpid(-1, nullptr, WNOHANG) >= 0 &&
               std::chrono::steady_clock::now() < deadline) {
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    }

    // This test's children, running or not yet reaped, from /proc.
    static int ChildCount() {
        int count = 0;
        for (const auto& entry : fs::directory_iterator("/proc")) {
            std::ifstream stat(entry.path() / "stat");
            std::string line;
            if (!std::getline(stat, line) || line.rfind(')') == std::string::npos) {
                continue;
            }
            std::istringstream rest(line.substr(line.rfind(')') + 1));
            char state = 0;
            pid_t parent = 0;
            rest >> state >> parent;
            count += parent == ::getpid();
        }
        return count;
    }

    static bool HasChildren() { return !(::waitpid(-1, nullptr, WNOHANG) < 0 && errno == ECHILD); }

    std::string ModulesOfRoot() const { return ModulesFolder(root_.string()); }

    fs::path root_;
    fs::path callerFolder_;
    fs::path savedFolder_;
    int savedInput_ = -1;
};

TEST_F(ModuleStartTest, StartsTheFileDetachedInTheExpectedFolder) {
    const struct {
        const StartCase& starter;
        fs::path expectedFolder;
    } cases[] = {
        {kStarters[0], callerFolder_},
        {kStarters[1], root_ / "modules"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.starter.name);
        const fs::path marker = root_ / (std::string(c.starter.name) + ".marker");
        const std::string path = ModulesOfRoot() + c.starter.name + ".exe";
        WriteProbe(path, marker);
        c.starter.start(path, ModulesOfRoot());
        const std::optional<Probe> probe = AwaitProbe(marker);
        ASSERT_TRUE(probe.has_value());
        EXPECT_EQ(probe->directory, c.expectedFolder.string());
        EXPECT_EQ(probe->session, probe->pid);
        EXPECT_NE(probe->session, std::to_string(::getsid(0)));
        EXPECT_EQ(probe->input, "/dev/null");
        EXPECT_EQ(probe->heldDescriptor, "closed");
        EXPECT_EQ(probe->frame, "471,278,337,244 x1");
    }
}

// Cut at its first space, the path would name the decoy.
TEST_F(ModuleStartTest, APathWithSpacesStartsThatFileAndNoOther) {
    const fs::path decoyMarker = root_ / "decoy.marker";
    WriteProbe(root_ / "my", decoyMarker);
    const fs::path modules = root_ / "my modules";
    for (const StartCase& starter : kStarters) {
        SCOPED_TRACE(starter.name);
        const fs::path marker = root_ / (std::string(starter.name) + ".marker");
        const fs::path path = modules / "Kvo.exe";
        WriteProbe(path, marker);
        starter.start(path.string(), modules.string() + "/");
        EXPECT_TRUE(AwaitProbe(marker).has_value());
        EXPECT_FALSE(fs::exists(decoyMarker));
        fs::remove(path);
    }
}

// The failure names the path and the system's reason, and no process is left behind, running or
// unreaped.
TEST_F(ModuleStartTest, AFileThatCannotStartLeavesNothingBehind) {
    const fs::path marker = root_ / "started.marker";
    const fs::path notExecutable = root_ / "modules" / "Plain.exe";
    WriteProbe(notExecutable, marker);
    fs::permissions(notExecutable, fs::perms::owner_read | fs::perms::owner_write);
    const fs::path probe = root_ / "modules" / "Kvo.exe";
    WriteProbe(probe, marker);
    const fs::path missing = root_ / "modules" / "Hux.exe";
    const struct {
        const char* name;
        fs::path path;
        int error;
        std::function<ModuleStart()> start;
    } cases[] = {
        {"missing file", missing, ENOENT, [&] { return StartModule(missing.string()); }},
        {"no execute permission", notExecutable, EACCES,
         [&] { return StartModule(notExecutable.string()); }},
        {"a folder", root_ / "modules", EACCES,
         [&] { return StartModule((root_ / "modules").string()); }},
        {"missing working folder", probe, ENOENT,
         [&] { return StartModuleIn(probe.string(), (root_ / "gone").string() + "/"); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ModuleStart start;
        EXPECT_NO_THROW(start = c.start());
        EXPECT_EQ(start.failedPath, c.path.string());
        EXPECT_EQ(start.reason, std::strerror(c.error));
        EXPECT_FALSE(start.process.Running());
        EXPECT_FALSE(HasChildren());
    }
    EXPECT_FALSE(fs::exists(marker));
}

// A module that ends is reaped without the caller asking, while the caller's own waits for its
// other children still get their status.
TEST_F(ModuleStartTest, EndedModulesAreReapedAndOtherWaitsStillWork) {
    const fs::path quick = root_ / "modules" / "Quick.exe";
    {
        std::ofstream script(quick);
        script << "#!/bin/sh\nexit 0\n";
    }
    fs::permissions(quick, fs::perms::owner_all);
    const fs::path slow = root_ / "modules" / "Slow.exe";
    {
        std::ofstream script(slow);
        script << "#!/bin/sh\nexec sleep 2\n";
    }
    fs::permissions(slow, fs::perms::owner_all);

    const ModuleStart ended = StartModule(quick.string());
    ASSERT_FALSE(ended.Failed()) << ended.reason;
    const ModuleStart running = StartModuleIn(slow.string(), ModulesOfRoot());
    ASSERT_FALSE(running.Failed()) << running.reason;
    EXPECT_TRUE(running.process.Running());

    // Only the running one is left a child: the ended one was reaped on its own.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (ChildCount() != 1 && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    EXPECT_EQ(ChildCount(), 1);
    EXPECT_FALSE(ended.process.Running());

    const int status = std::system("exit 3");
    ASSERT_NE(status, -1) << std::strerror(errno);
    EXPECT_EQ(WEXITSTATUS(status), 3);

    // Its end is noticed, and it is reaped too.
    while (running.process.Running() && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    EXPECT_FALSE(running.process.Running());
    EXPECT_EQ(ChildCount(), 0);
}

// How a module ended reaches the toolbar whichever of the reaper and the look takes it.
TEST_F(ModuleStartTest, AnEndedModuleTellsHowItEnded) {
    using Kind = ProcessState::Kind;
    const struct {
        const char* name;
        const char* body;
        ProcessState end;
    } cases[] = {
        {"exit 0", "exit 0", {Kind::kExited, 0}},
        {"exit 3", "exit 3", {Kind::kExited, 3}},
        {"killed", "kill -KILL $$", {Kind::kSignalled, SIGKILL}},
        {"terminated", "kill -TERM $$", {Kind::kSignalled, SIGTERM}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path script = root_ / "modules" / "Ends.exe";
        {
            std::ofstream out(script);
            out << "#!/bin/sh\n" << c.body << "\n";
        }
        fs::permissions(script, fs::perms::owner_all);
        const ModuleStart start = StartModule(script.string());
        ASSERT_FALSE(start.Failed()) << start.reason;
        EXPECT_TRUE(test::Eventually([&] { return !start.process.Running(); }));
        EXPECT_EQ(start.process.State(), c.end);
        EXPECT_EQ(start.process.State(), c.end);
    }
    EXPECT_EQ(ModuleProcess().State(), (ProcessState{Kind::kExited, 0}));
}

// A module that crashes at once ends with its signal, never as a clean exit that would pass
// for a hand-over: one at a time many times over, and more at once than any fixed table held.
TEST_F(ModuleStartTest, AModuleThatCrashesAtOnceIsNeverTakenForAHandOver) {
    const fs::path script = root_ / "modules" / "Crash.exe";
    {
        std::ofstream out(script);
        out << "#!/bin/sh\nkill -SEGV $$\n";
    }
    fs::permissions(script, fs::perms::owner_all);
    const ProcessState crashed{ProcessState::Kind::kSignalled, SIGSEGV};
    const auto startAll = [&](int count) {
        std::vector<ModuleStart> starts;
        for (int i = 0; i < count; ++i) {
            starts.push_back(StartModule(script.string()));
            EXPECT_FALSE(starts.back().Failed()) << starts.back().reason;
        }
        return starts;
    };
    for (int run = 0; run < 200; ++run) {
        const ModuleStart start = startAll(1).front();
        ASSERT_TRUE(test::Eventually([&] { return !start.process.Running(); })) << run;
        ASSERT_EQ(start.process.State(), crashed) << run;
    }
    const std::vector<ModuleStart> together = startAll(150);
    for (const ModuleStart& start : together) {
        ASSERT_TRUE(test::Eventually([&] { return !start.process.Running(); }));
        EXPECT_EQ(start.process.State(), crashed);
    }
    EXPECT_TRUE(test::Eventually([] { return ChildCount() == 0; }));
}

// A variable without a name would stand for the whole environment: the start is refused.
TEST_F(ModuleStartTest, AnExtraVariableWithoutANameIsRefused) {
    const fs::path marker = root_ / "started.marker";
    const fs::path probe = root_ / "modules" / "Kvo.exe";
    WriteProbe(probe, marker);
    for (const char* variable : {"VELMO_TOOLBAR_FRAME", "=1,2,3,4", ""}) {
        SCOPED_TRACE(variable);
        const ModuleStart start = StartModule(probe.string(), {kExtra.front(), variable});
        EXPECT_EQ(start.failedPath, probe.string());
        EXPECT_EQ(start.reason, std::strerror(EINVAL));
        EXPECT_FALSE(start.process.Running());
        EXPECT_FALSE(HasChildren());
    }
    EXPECT_FALSE(fs::exists(marker));
}

TEST_F(ModuleStartTest, CurrentDirectoryIsTheWorkingDirectory) {
    char buffer[4096];
    ASSERT_NE(::getcwd(buffer, sizeof buffer), nullptr);
    EXPECT_EQ(CurrentDirectory(), buffer);
    EXPECT_EQ(CurrentDirectory(), callerFolder_.string());
}

TEST(ModulesFolder, JoinsWithoutLookingAtTheFolderItGets) {
    const struct {
        const char* appDir;
        const char* expected;
    } cases[] = {
        {"/a", "/a/modules/"},
        {"/", "//modules/"},
        {"/home/u/my apps", "/home/u/my apps/modules/"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ModulesFolder(c.appDir), c.expected) << c.appDir;
    }
}

}  // namespace
}  // namespace velmo
