// Starting programs with the one process-start helper: what the child inherits, where it runs
// and whose session and group it is in, told by the child itself.
#include <fcntl.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "platform/process_spawn.h"

namespace velmo {
namespace {

namespace fs = std::filesystem;

// A descriptor the test holds open without close-on-exec while the child starts.
constexpr int kHeldDescriptor = 47;

// The child's own /proc/<pid>/stat: pid (comm) state ppid pgrp session.
constexpr const char* kGroupAndSession =
    "read -r pid comm state ppid group session rest < /proc/$$/stat; "
    "[ $group = $$ ] && echo -n 'leads its group, ' || echo -n 'joins a group, '; "
    "[ $session = $$ ] && echo 'leads its session' || echo 'joins a session'";

// Whether the child's shell ignores SIGUSR2 (12: bit 11 of the mask, in its third hex digit from
// the right).
constexpr const char* kUserSignalTwo =
    "awk '/^SigIgn/ { print substr($2, 14, 1) ~ /[89a-f]/ ? \"ignored\" : \"default\" }' "
    "/proc/$$/status";

struct SpawnCase {
    const char* name;
    const char* script;
    std::function<void(SpawnSettings&, const fs::path& folder)> set;
    const char* told;  // what the child writes; %F stands for the test's folder
};

const SpawnCase kCases[] = {
    {"input_from_null", "readlink /proc/$$/fd/0", [](SpawnSettings&, const fs::path&) {},
     "/dev/null\n"},
    {"other_descriptors_closed", "[ -e /proc/$$/fd/47 ] && echo open || echo closed",
     [](SpawnSettings&, const fs::path&) {}, "closed\n"},
    {"other_descriptors_kept", "[ -e /proc/$$/fd/47 ] && echo open || echo closed",
     [](SpawnSettings& settings, const fs::path&) { settings.closeOthers = false; }, "open\n"},
    {"working_directory_inherited", "pwd", [](SpawnSettings&, const fs::path&) {}, "%C\n"},
    {"working_directory_given", "pwd",
     [](SpawnSettings& settings, const fs::path& folder) {
         settings.workingDirectory = folder.string();
     },
     "%F\n"},
    {"environment_inherited", "echo \"$VELMO_SPAWN_PROBE\"", [](SpawnSettings&, const fs::path&) {},
     "inherited\n"},
    {"environment_given", "echo \"$VELMO_SPAWN_PROBE\"",
     [](SpawnSettings& settings, const fs::path&) {
         settings.environment = std::vector<std::string>{"VELMO_SPAWN_PROBE=given"};
     },
     "given\n"},
    {"group_inherited", kGroupAndSession, [](SpawnSettings&, const fs::path&) {},
     "joins a group, joins a session\n"},
    {"own_group", kGroupAndSession,
     [](SpawnSettings& settings, const fs::path&) {
         settings.group = SpawnSettings::Group::kOwnGroup;
     },
     "leads its group, joins a session\n"},
    {"new_session", kGroupAndSession,
     [](SpawnSettings& settings, const fs::path&) {
         settings.group = SpawnSettings::Group::kNewSession;
     },
     "leads its group, leads its session\n"},
    {"ignored_signal_inherited", kUserSignalTwo, [](SpawnSettings&, const fs::path&) {},
     "ignored\n"},
    {"signals_at_their_default", kUserSignalTwo,
     [](SpawnSettings& settings, const fs::path&) { settings.defaultSignals = true; }, "default\n"},
};

class ProcessSpawnTest : public ::testing::TestWithParam<SpawnCase> {
  protected:
    void SetUp() override {
        char pattern[] = "/tmp/velmo-spawn-XXXXXX";
        ASSERT_NE(::mkdtemp(pattern), nullptr);
        folder_ = fs::canonical(pattern);
        ASSERT_EQ(::dup2(STDERR_FILENO, kHeldDescriptor), kHeldDescriptor);
        ::setenv("VELMO_SPAWN_PROBE", "inherited", 1);
        // One signal ignored here, so that a child's own dispositions show.
        struct sigaction ignore {};
        ignore.sa_handler = SIG_IGN;
        sigaction(SIGUSR2, &ignore, &previous_);
    }
    void TearDown() override {
        sigaction(SIGUSR2, &previous_, nullptr);
        ::close(kHeldDescriptor);
        fs::remove_all(folder_);
    }

    // Runs the script to its end; what it wrote on its standard output.
    std::string Told(const SpawnCase& spawn) {
        const fs::path output = folder_ / "told";
        SpawnSettings settings;
        settings.arguments = {"/bin/sh", "-c", spawn.script};
        settings.output = ChildStream::File(output.string(), O_TRUNC);
        spawn.set(settings, folder_);
        const Spawned child = SpawnProcess(settings);
        EXPECT_EQ(child.failure, 0);
        int status = 0;
        EXPECT_EQ(::waitpid(child.pid, &status, 0), child.pid);
        std::ifstream in(output);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    fs::path folder_;
    struct sigaction previous_ {};
};

TEST_P(ProcessSpawnTest, ChildFindsWhatItWasGiven) {
    const SpawnCase& spawn = GetParam();
    std::string expected = spawn.told;
    if (const auto at = expected.find("%F"); at != std::string::npos) {
        expected.replace(at, 2, folder_.string());
    }
    if (const auto at = expected.find("%C"); at != std::string::npos) {
        expected.replace(at, 2, fs::current_path().string());
    }
    EXPECT_EQ(Told(spawn), expected);
}

INSTANTIATE_TEST_SUITE_P(Settings, ProcessSpawnTest, ::testing::ValuesIn(kCases),
                         [](const auto& param) { return std::string(param.param.name); });

TEST(ProcessSpawn, MissingProgramIsAFailureWithItsReason) {
    SpawnSettings settings;
    settings.arguments = {"/nonexistent/velmo-program"};
    const Spawned child = SpawnProcess(settings);
    EXPECT_EQ(child.pid, -1);
    EXPECT_EQ(child.failure, ENOENT);
}

TEST(ProcessSpawn, OutputIntoAPipeAndErrorBeside) {
    int pipe[2];
    ASSERT_EQ(::pipe2(pipe, O_CLOEXEC), 0);
    SpawnSettings settings;
    settings.arguments = {"/bin/sh", "-c", "echo out; echo error >&2"};
    settings.output = ChildStream::Descriptor(pipe[1]);
    settings.error = ChildStream::SameAsOutput();
    const Spawned child = SpawnProcess(settings);
    ::close(pipe[1]);
    ASSERT_EQ(child.failure, 0);
    std::string text;
    char buffer[64];
    ssize_t got = 0;
    while ((got = ::read(pipe[0], buffer, sizeof buffer)) > 0) {
        text.append(buffer, static_cast<std::size_t>(got));
    }
    ::close(pipe[0]);
    EXPECT_EQ(::waitpid(child.pid, nullptr, 0), child.pid);
    EXPECT_EQ(text, "out\nerror\n");
}

}  // namespace
}  // namespace velmo
