#include "module_process.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <thread>

#ifdef __linux__
#include <sys/prctl.h>
#endif

#include "platform/process_spawn.h"

namespace velmo::conform {

namespace {

// The processes whose parent is this one, adopted orphans included.
std::vector<pid_t> OwnChildren() {
    std::vector<pid_t> children;
    std::error_code error;
    for (const auto& task : std::filesystem::directory_iterator("/proc/self/task", error)) {
        std::ifstream list(task.path() / "children");
        pid_t child = 0;
        while (list >> child) {
            children.push_back(child);
        }
    }
    return children;
}

}  // namespace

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
#ifdef __linux__
    // What a launcher leaves behind when it exits becomes the kit's child, to watch and end.
    ::prctl(PR_SET_CHILD_SUBREAPER, 1);
#endif
    const Spawned spawned = SpawnProcess(settings);
    if (spawned.failure != 0) {
        throw std::runtime_error(std::strerror(spawned.failure));
    }
    pid_ = spawned.pid;
    group_ = spawned.pid;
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
        if (WIFEXITED(status) && WEXITSTATUS(status) == 0 && AdoptHandedOver()) {
            return true;
        }
        status_ = status;
    }
    return got == 0;
}

void ModuleProcess::Signal(int signal) const {
    ::kill(-group_, signal);
    // A process already reaped has no group left to signal.
    const pid_t group = ::getpgid(pid_);
    if (group > 0 && group != group_) {
        ::kill(-group, signal);
    }
}

bool ModuleProcess::AdoptHandedOver() {
    for (const pid_t child : OwnChildren()) {
        if (child != pid_ && ::kill(child, 0) == 0) {
            pid_ = child;
            return true;
        }
    }
    return false;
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
        Signal(SIGTERM);
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(1);
        while (Running() && std::chrono::steady_clock::now() < deadline) {
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    }
    // Children of a wrapper may outlive the module itself.
    Signal(SIGKILL);
    if (Running()) {
        int status = 0;
        while (::waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
        }
        status_ = status;
    }
}

}  // namespace velmo::conform
