// Running a helper program from a test: its environment, its output, its exit status.
#pragma once

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <string>
#include <vector>

extern char** environ;

namespace velmo::support {

// The test's own environment with each "NAME=value" of overrides put in place of NAME.
class Environment {
  public:
    explicit Environment(const std::vector<std::string>& overrides) {
        for (char** entry = environ; *entry != nullptr; ++entry) {
            const std::string text(*entry);
            if (!Overridden(text, overrides)) {
                entries_.push_back(text);
            }
        }
        entries_.insert(entries_.end(), overrides.begin(), overrides.end());
        for (std::string& text : entries_) {
            pointers_.push_back(text.data());
        }
        pointers_.push_back(nullptr);
    }

    char** Pointers() { return pointers_.data(); }

  private:
    static bool Overridden(const std::string& text, const std::vector<std::string>& overrides) {
        const std::string name = text.substr(0, text.find('=') + 1);
        for (const std::string& entry : overrides) {
            if (entry.compare(0, name.size(), name) == 0) {
                return true;
            }
        }
        return false;
    }

    std::vector<std::string> entries_;
    std::vector<char*> pointers_;
};

// argv as posix_spawnp wants it; the strings must outlive the result.
inline std::vector<char*> ArgumentPointers(std::vector<std::string>& argv) {
    std::vector<char*> pointers;
    for (std::string& argument : argv) {
        pointers.push_back(argument.data());
    }
    pointers.push_back(nullptr);
    return pointers;
}

struct CommandResult {
    int status = -1;     // the exit status, or -1 when the program could not run or was killed
    std::string output;  // standard output and standard error together
};

// Runs argv[0] (looked up on PATH) to its end with standard input from /dev/null.
inline CommandResult RunCommand(std::vector<std::string> argv,
                                const std::vector<std::string>& environment = {}) {
    CommandResult result;
    int pipe[2];
    if (::pipe2(pipe, O_CLOEXEC) != 0) {
        result.output = "pipe failed";
        return result;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, pipe[1], STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, pipe[1], STDERR_FILENO);
    Environment env(environment);
    std::vector<char*> arguments = ArgumentPointers(argv);
    pid_t child = 0;
    const int spawned =
        posix_spawnp(&child, arguments[0], &actions, nullptr, arguments.data(), env.Pointers());
    posix_spawn_file_actions_destroy(&actions);
    ::close(pipe[1]);
    if (spawned != 0) {
        ::close(pipe[0]);
        result.output = "cannot run " + argv[0];
        return result;
    }
    char buffer[4096];
    ssize_t got = 0;
    while ((got = ::read(pipe[0], buffer, sizeof buffer)) > 0 || (got < 0 && errno == EINTR)) {
        result.output.append(buffer, got > 0 ? static_cast<std::size_t>(got) : 0);
    }
    ::close(pipe[0]);
    int status = 0;
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
}

}  // namespace velmo::support
