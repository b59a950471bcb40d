#include "module_process.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <stdexcept>
#include <thread>

#include "platform/process_spawn.h"

namespace velmo::conform {

ModuleProcess::ModuleProcess(const std::filesystem::path& program,
                             const std::filesystem::path& folder,
                             const std::filesystem::path& log) {
    SpawnSettings settings;
    settings.arguments = {program.string()};
    settings.workingDirectory = folder.string();
    settings.output = ChildStream::File(log.string(), O_APPEND);
    settings.error = ChildStream::SameAsOutput();
    settings.closeOthers = false;
    // Its own group, so that a wrapper script and everything it starts end together.
    settings.group = SpawnSettings::Group::kOwnGroup;
    const Spawned spawned = SpawnProcess(settings);
    if (spawned.failure != 0) {
        throw std::runtime_error(std::strerror(spawned.failure));
    }
    pid_ = spawned.pid;
}

ModuleProcess::~ModuleProcess() {
    End();
}

bool ModuleProcess::Running() {
    if (pid_ <= 0 || status_) {
        return false;
    }
    int status = 0;
    const pid_t got = ::waitpid(pid_, &status, WNOHANG);
    if (got == pid_) {
        status_ = status;
    }
    return got == 0;
}

std::string ModuleProcess::HowItEnded() const {
    if (!status_) {
        return "";
    }
    if (WIFSIGNALED(*status_)) {
        return "signal " + std::to_string(WTERMSIG(*status_));
    }
    return "exit status " + std::to_string(WEXITSTATUS(*status_));
}

bool ModuleProcess::Crashed() const {
    return status_ && WIFSIGNALED(*status_);
}

void ModuleProcess::End() {
    if (pid_ <= 0 || ended_) {
        return;
    }
    ended_ = true;
    if (Running()) {
        ::kill(-pid_, SIGTERM);
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(1);
        while (Running() && std::chrono::steady_clock::now() < deadline) {
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    }
    // Children of a wrapper may outlive the module itself.
    ::kill(-pid_, SIGKILL);
    if (Running()) {
        int status = 0;
        while (::waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
        }
        status_ = status;
    }
}

}  // namespace velmo::conform
