// module-sim as a real module process: started from a modules folder, driven through the slot.
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "channel/fields.h"
#include "channel/mailbox_store.h"
#include "channel/toolbar_link.h"
#include "support/file_text.h"
#include "support/run_command.h"
#include "support/waiting.h"

namespace velmo {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

using test::Eventually;
using test::Stays;

using test::FileText;

// A started module process; killed and reaped when the test leaves without ending it.
class ModuleProcess {
  public:
    ModuleProcess(const fs::path& program, const fs::path& workingDirectory,
                  const std::vector<std::string>& settings, const fs::path& errors) {
        support::Environment environment(settings);
        const std::string path = program.string();
        pid_ = ::fork();
        if (pid_ == 0) {
            const int err = ::open(errors.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
            if (err < 0 || ::dup2(err, STDERR_FILENO) < 0 ||
                ::chdir(workingDirectory.c_str()) != 0) {
                ::_exit(127);
            }
            char* argv[] = {const_cast<char*>(path.c_str()), nullptr};
            ::execve(path.c_str(), argv, environment.Pointers());
            ::_exit(127);
        }
    }
    ~ModuleProcess() {
        if (Running()) {
            ::kill(pid_, SIGKILL);
            ::waitpid(pid_, nullptr, 0);
        }
    }
    ModuleProcess(const ModuleProcess&) = delete;
    ModuleProcess& operator=(const ModuleProcess&) = delete;

    bool Running() {
        if (pid_ <= 0 || status_) {
            return false;
        }
        int status = 0;
        if (::waitpid(pid_, &status, WNOHANG) == pid_) {
            status_ = status;
            return false;
        }
        return true;
    }
    void Signal(int number) { ::kill(pid_, number); }
    // True when the process ended with exit code 0 within the bound.
    bool EndsCleanly(Clock::duration bound = 5s) {
        return Eventually([&] { return !Running(); }, bound) && status_ && WIFEXITED(*status_) &&
               WEXITSTATUS(*status_) == 0;
    }

  private:
    pid_t pid_ = -1;
    std::optional<int> status_;
};

class ModuleSimTest : public ::testing::Test {
  protected:
    void SetUp() override {
        const char* build = std::getenv("VELMO_BUILD_DIR");
        ASSERT_NE(build, nullptr) << "VELMO_BUILD_DIR names the build tree holding module-sim";
        const fs::path sim = fs::path(build) / "tools/module_sim/module-sim";
        ASSERT_TRUE(fs::exists(sim)) << sim;
        std::string pattern = (fs::temp_directory_path() / "velmo-sim-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        root_ = pattern;
        app_ = root_ / "app";
        modules_ = app_ / "modules";
        fs::create_directories(modules_);
        fs::copy_file(sim, modules_ / "Kvo.exe");
        fs::copy_file(sim, modules_ / "Hux.exe");
        const fs::path config = root_ / "config";
        fs::create_directories(config);
        ::setenv("XDG_CONFIG_HOME", config.c_str(), 1);
        store_.Open();
        store_.Write("");
    }

    void TearDown() override {
        modules_running_.clear();
        fs::remove_all(root_);
    }

    // Starts modules/<program> in workingDirectory and waits until it has logged its start.
    ModuleProcess& Start(const std::string& program, const fs::path& workingDirectory,
                         const std::string& tag, std::vector<std::string> settings = {}) {
        settings.push_back("VELMO_MODULE_LOG=" + Log().string());
        modules_running_.push_back(std::make_unique<ModuleProcess>(
            modules_ / program, workingDirectory, settings, Errors()));
        const std::string started = tag + " start cwd=" + workingDirectory.string();
        EXPECT_TRUE(Eventually([&] { return LogHas(started); })) << started;
        return *modules_running_.back();
    }

    fs::path Log() const { return root_ / "module.log"; }
    fs::path Errors() const { return root_ / "errors.txt"; }

    std::vector<std::string> LogLines() const {
        std::vector<std::string> lines;
        std::istringstream in(FileText(Log()));
        for (std::string line; std::getline(in, line);) {
            lines.push_back(line);
        }
        return lines;
    }
    bool LogHas(const std::string& line) const {
        const auto lines = LogLines();
        return std::find(lines.begin(), lines.end(), line) != lines.end();
    }
    std::vector<std::string> LogLinesWith(const std::string& part) const {
        std::vector<std::string> found;
        for (const auto& line : LogLines()) {
            if (line.find(part) != std::string::npos) {
                found.push_back(line);
            }
        }
        return found;
    }

    std::string Slot() const { return store_.Read("(missing)"); }
    bool SlotIs(const std::string& text) const { return Slot() == text; }

    // Does what the toolbar does with reports: takes each one out of the slot, until `last`
    // (or the bound) has been taken.
    std::vector<std::string> TakeReportsUntil(const std::string& last) {
        std::vector<std::string> reports;
        Eventually(
            [&] {
                if (const auto taken = ToolbarLink(store_).TakeReport()) {
                    reports.push_back(taken->text);
                }
                return !reports.empty() && reports.back() == last;
            },
            10s);
        return reports;
    }

    fs::path root_;
    fs::path app_;
    fs::path modules_;
    MailboxStore store_;
    std::vector<std::unique_ptr<ModuleProcess>> modules_running_;
};

struct Delivery {
    const char* message;
    const char* taker;  // tag of the module that takes it; nullptr: nobody
};

TEST_F(ModuleSimTest, EachModuleTakesOnlyItsOwnMessages) {
    // Kvo as started with the toolbar (its working directory), Hux as started at a switch.
    ModuleProcess& kvo = Start("Kvo.exe", app_, "Kvo");
    ModuleProcess& hux = Start("Hux.exe", modules_, "Zyn");
    const Delivery deliveries[] = {
        {"Zyn.Object.Diffuse:255;", "Zyn"}, {"Kvo.File.State:Play;", "Kvo"},
        {"Tbx.File.Length:5;", nullptr},    {"kvo.File.State:Play;", nullptr},
        {"Hux.File.State:Play;", nullptr},  {"Lur.Window.Free:", nullptr},
        {"Kvo.Camera.FOV:-608;", "Kvo"},    {R"(Zyn.Object.Effect:C:\fx\glow.v2.fx,0;)", "Zyn"},
    };
    std::vector<std::string> expected;
    for (const auto& d : deliveries) {
        SCOPED_TRACE(d.message);
        store_.Write(d.message);
        if (d.taker == nullptr) {
            EXPECT_TRUE(Stays([&] { return SlotIs(d.message); }, 200ms)) << Slot();
            continue;
        }
        const std::string took = std::string(d.taker) + " took " + d.message;
        EXPECT_TRUE(Eventually([&] { return SlotIs("") && LogHas(took); }));
        expected.push_back(took);
    }
    EXPECT_EQ(LogLinesWith(" took "), expected);
    kvo.Signal(SIGTERM);
    hux.Signal(SIGTERM);
    EXPECT_TRUE(kvo.EndsCleanly());
    EXPECT_TRUE(hux.EndsCleanly());
    EXPECT_TRUE(LogHas("Kvo exit"));
    EXPECT_TRUE(LogHas("Zyn exit"));
}

// A module idling on the slot keeps taking commands whichever folder of the slot's path is
// removed under it, the config folder itself included, and made again by the next write.
TEST_F(ModuleSimTest, TakesCommandsAfterAnyFolderOfTheSlotIsRemoved) {
    ModuleProcess& kvo = Start("Kvo.exe", app_, "Kvo");
    const fs::path config = root_ / "config";
    const fs::path removed[] = {config, config / "Ulvo", config / "Ulvo" / "Velmo", config};
    for (std::size_t i = 0; i < std::size(removed); ++i) {
        SCOPED_TRACE(removed[i]);
        fs::remove_all(removed[i]);
        const std::string command = "Kvo.File.Position:" + std::to_string(i) + ";";
        store_.Write(command);
        EXPECT_TRUE(Eventually([&] { return LogHas("Kvo took " + command); })) << Slot();
    }
    EXPECT_TRUE(kvo.Running());
}

struct Position {
    bool valid;
    std::int64_t value;
};

Position PositionOf(const std::string& report) {
    const MessageFields fields = SplitMessage(report);
    if (fields.target != "Tbx" || fields.object != "File" || fields.property != "Position") {
        return {false, 0};
    }
    const auto value = ParseInt32(fields.value);
    return {value.has_value(), value.value_or(0)};
}

// Position reports between a first and a last report, rising within the file.
void ExpectRisingPositions(const std::vector<std::string>& reports, std::size_t from,
                           std::size_t to) {
    EXPECT_LT(from, to) << "no position report";
    std::int64_t previous = 0;
    for (std::size_t i = from; i < to; ++i) {
        const Position position = PositionOf(reports[i]);
        EXPECT_TRUE(position.valid) << reports[i];
        EXPECT_GE(position.value, previous) << reports[i];
        EXPECT_LE(position.value, 1000) << reports[i];
        previous = position.value;
    }
}

TEST_F(ModuleSimTest, PlaysPretendMediaAndRepeatsFromASeekToTheStart) {
    Start("Kvo.exe", app_, "Kvo", {"VELMO_SIM_LENGTH=1000", "VELMO_SIM_POSITION_MS=100"});
    store_.Write(R"(Kvo.File.Open:C:\media\clip.v2.avi;)");
    const std::string stop = "Tbx.File.State:Stop;";
    auto reports = TakeReportsUntil(stop);
    ASSERT_GE(reports.size(), 2u);
    EXPECT_EQ(reports.front(), "Tbx.File.Length:1000;");
    EXPECT_EQ(reports.back(), stop);
    ExpectRisingPositions(reports, 1, reports.size() - 1);
    EXPECT_TRUE(LogHas("Kvo report Tbx.File.Length:1000;"));
    EXPECT_TRUE(LogHas("Kvo report " + stop));

    // The toolbar's repeat: position 0 and no play command.
    store_.Write("Kvo.File.Position:0;");
    reports = TakeReportsUntil(stop);
    ASSERT_GE(reports.size(), 1u);
    EXPECT_EQ(reports.back(), stop);
    ExpectRisingPositions(reports, 0, reports.size() - 1);
}

TEST_F(ModuleSimTest, ObeysPauseStopAndPlay) {
    Start("Kvo.exe", app_, "Kvo", {"VELMO_SIM_LENGTH=60000", "VELMO_SIM_POSITION_MS=50"});
    int positions = 0;
    std::int64_t last = 0;
    // Takes reports as the toolbar would and remembers the latest position.
    const auto takeReports = [&] {
        if (const auto taken = ToolbarLink(store_).TakeReport()) {
            if (const Position p = PositionOf(taken->text); p.valid) {
                ++positions;
                last = p.value;
            }
        }
    };
    const auto drainReports = [&] {
        Stays(
            [&] {
                takeReports();
                return true;
            },
            100ms);
    };
    const auto nextPosition = [&] {
        const int before = positions;
        EXPECT_TRUE(Eventually([&] {
            takeReports();
            return positions > before;
        })) << "no position report";
        return last;
    };
    const auto playBeyond = [&](std::int64_t position) {
        return Eventually([&] {
            takeReports();
            return last > position;
        });
    };
    // Commands race with reports for the single slot, as the toolbar's do; a command is sent
    // again until the module has logged taking it.
    const auto command = [&](const std::string& message) {
        const std::size_t before = LogLinesWith(" took " + message).size();
        return Eventually([&] {
            takeReports();
            if (LogLinesWith(" took " + message).size() > before) {
                return true;
            }
            if (SlotIs("")) {
                store_.Write(message);
            }
            return false;
        });
    };

    ASSERT_TRUE(command("Kvo.File.Open:/media/long.avi;"));
    ASSERT_TRUE(playBeyond(200));
    ASSERT_TRUE(command("Kvo.File.State:Pause;"));
    drainReports();  // a report queued before the pause may still come
    const std::int64_t paused = last;
    EXPECT_TRUE(Stays([&] { return SlotIs(""); }, 300ms)) << "reported while paused: " << Slot();

    ASSERT_TRUE(command("Kvo.File.State:Play;"));
    const std::int64_t resumed = nextPosition();
    EXPECT_GE(resumed, paused) << "play goes on from the pause";
    EXPECT_LT(resumed, paused + 1000) << "play goes on from the pause";

    ASSERT_TRUE(playBeyond(1500));
    ASSERT_TRUE(command("Kvo.File.State:Stop;"));
    drainReports();
    EXPECT_TRUE(Stays([&] { return SlotIs(""); }, 300ms)) << "reported while stopped: " << Slot();
    ASSERT_TRUE(command("Kvo.File.State:Play;"));
    EXPECT_LT(nextPosition(), 1500) << "stop rewinds to the start";
}

TEST_F(ModuleSimTest, WritesReportsOnlyIntoAnEmptySlot) {
    Start("Kvo.exe", app_, "Kvo", {"VELMO_SIM_LENGTH=60000", "VELMO_SIM_POSITION_MS=100"});
    const std::string length = "Tbx.File.Length:60000;";
    store_.Write("Kvo.File.Open:/media/clip.avi;");
    ASSERT_TRUE(Eventually([&] { return SlotIs(length); })) << Slot();
    // Nobody takes the length: the positions wait behind it instead of replacing it.
    EXPECT_TRUE(Stays([&] { return SlotIs(length); }, 500ms)) << Slot();

    store_.Write("");
    ASSERT_TRUE(Eventually([&] { return !SlotIs(""); }));
    // Older positions were dropped while waiting: the next one is recent, not the first.
    const Position position = PositionOf(Slot());
    EXPECT_TRUE(position.valid) << Slot();
    EXPECT_GE(position.value, 400);

    const std::string foreign = "Zyn.Object.Diffuse:255;";
    store_.Write(foreign);
    EXPECT_TRUE(Stays([&] { return SlotIs(foreign); }, 500ms)) << Slot();
    store_.Write("");
    ASSERT_TRUE(Eventually([&] { return !SlotIs(""); }));
    EXPECT_TRUE(PositionOf(Slot()).valid) << Slot();
}

TEST_F(ModuleSimTest, ReleaseEndsTheProcess) {
    ModuleProcess& kvo = Start("Kvo.exe", app_, "Kvo");
    store_.Write("Kvo.Window.Free:");
    EXPECT_TRUE(kvo.EndsCleanly());
    EXPECT_EQ(Slot(), "");
    const auto lines = LogLines();
    ASSERT_GE(lines.size(), 2u);
    EXPECT_EQ(lines[lines.size() - 2], "Kvo took Kvo.Window.Free:");
    EXPECT_EQ(lines.back(), "Kvo exit");
}

TEST_F(ModuleSimTest, HostileModuleKeepsItsReleaseMessageAndRuns) {
    ModuleProcess& kvo = Start("Kvo.exe", app_, "Kvo", {"VELMO_SIM_IGNORE_FREE=1"});
    store_.Write("Kvo.Window.Free:");
    EXPECT_TRUE(Stays([&] { return SlotIs("Kvo.Window.Free:") && kvo.Running(); }, 300ms));
    store_.Write("Kvo.File.State:Play;");
    EXPECT_TRUE(Eventually([&] { return SlotIs(""); }));
    kvo.Signal(SIGTERM);
    EXPECT_TRUE(kvo.EndsCleanly());
    EXPECT_TRUE(LogLinesWith("Window.Free").empty());
    EXPECT_EQ(LogLines().back(), "Kvo exit");
}

struct HostileSlot {
    const char* name;
    std::function<void(const fs::path& slot)> make;
};

TEST_F(ModuleSimTest, SurvivesHostileSlotContents) {
    ModuleProcess& kvo = Start("Kvo.exe", app_, "Kvo");
    const fs::path slot = root_ / "config/Ulvo/Velmo/coma";
    const HostileSlot cases[] = {
        {"a folder", [](auto& path) { fs::create_directory(path); }},
        {"a NUL byte",
         [](auto& path) { std::ofstream(path, std::ios::binary) << std::string("Kvo.\0.:;", 8); }},
        {"a FIFO", [](auto& path) { ::mkfifo(path.c_str(), 0600); }},
        {"a 1 MiB file", [](auto& path) { std::ofstream(path) << std::string(1 << 20, ';'); }},
        {"separators only", [](auto& path) { std::ofstream(path) << "Kvo...::;;;.:"; }},
        {"a bare tag", [](auto& path) { std::ofstream(path) << "Kvo"; }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(slot);
        c.make(slot);
        EXPECT_TRUE(Stays([&] { return kvo.Running(); }, 200ms));
        fs::remove_all(slot);
        store_.Write("Kvo.File.State:Play;");
        EXPECT_TRUE(Eventually([&] { return SlotIs(""); })) << "the module stopped polling";
    }
    // The same failure on every poll is told once.
    EXPECT_EQ(FileText(Errors()), "module-sim Kvo: Invalid data type for 'coma'\n");
}

}  // namespace
}  // namespace velmo
