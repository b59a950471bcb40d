#include "support/process.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <stdexcept>
#include <thread>

#include "platform/process_spawn.h"

extern char** environ;

namespace kvo::testing {

namespace {

std::vector<std::string> EnvironmentWith(const std::vector<std::string>& overrides) {
    std::vector<std::string> result;
    for (char** entry = environ; *entry != nullptr; ++entry) {
        const std::string text = *entry;
        const std::string name = text.substr(0, text.find('=') + 1);
        bool replaced = false;
        for (const auto& entry_override : overrides) {
            replaced = replaced || entry_override.starts_with(name);
        }
        if (!replaced) {
            result.push_back(text);
        }
    }
    result.insert(result.end(), overrides.begin(), overrides.end());
    return result;
}

}  // namespace

ChildProcess::ChildProcess(const std::vector<std::string>& arguments,
                           const std::vector<std::string>& environment,
                           const std::string& error_file) {
    velmo::SpawnSettings settings;
    settings.arguments = arguments;
    settings.environment = EnvironmentWith(environment);
    settings.output = velmo::ChildStream::Null();
    settings.error = velmo::ChildStream::File(error_file, O_TRUNC);
    settings.closeOthers = false;
    const velmo::Spawned spawned = velmo::SpawnProcess(settings);
    if (spawned.failure != 0) {
        throw std::runtime_error("cannot start " + arguments.at(0));
    }
    pid_ = spawned.pid;
}

ChildProcess::~ChildProcess() {
    if (pid_ > 0) {
        ::kill(pid_, SIGKILL);
        ::waitpid(pid_, nullptr, 0);
    }
}

std::optional<int> ChildProcess::WaitForExit(std::chrono::milliseconds timeout) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (!exitStatus_) {
        int status = 0;
        if (::waitpid(pid_, &status, WNOHANG) == pid_) {
            pid_ = -1;
            exitStatus_ = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
            break;
        }
        if (std::chrono::steady_clock::now() >= deadline) {
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return exitStatus_;
}

void ChildProcess::Signal(int signal) const {
    if (pid_ > 0) {
        ::kill(pid_, signal);
    }
}

int RunProgram(const std::vector<std::string>& arguments) {
    ChildProcess child(arguments, {});
    return child.WaitForExit(std::chrono::minutes(1)).value_or(-1);
}

}  // namespace kvo::testing
