#include "module_process.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <stdexcept>
#include <thread>
#include <vector>

extern char** environ;

namespace velmo::conform {

namespace {

// Closes the file actions on every way out of the constructor.
struct FileActions {
    posix_spawn_file_actions_t actions;
    FileActions() { posix_spawn_file_actions_init(&actions); }
    ~FileActions() { posix_spawn_file_actions_destroy(&actions); }
};

}  // namespace

ModuleProcess::ModuleProcess(const std::filesystem::path& program,
                             const std::filesystem::path& folder,
                             const std::filesystem::path& log) {
    FileActions files;
    posix_spawn_file_actions_addopen(&files.actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&files.actions, STDOUT_FILENO, log.c_str(),
                                     O_WRONLY | O_CREAT | O_APPEND, 0600);
    posix_spawn_file_actions_adddup2(&files.actions, STDOUT_FILENO, STDERR_FILENO);
    posix_spawn_file_actions_addchdir_np(&files.actions, folder.c_str());
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    // Its own group, so that a wrapper script and everything it starts end together.
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETPGROUP);
    posix_spawnattr_setpgroup(&attributes, 0);
    std::string path = program.string();
    std::vector<char*> argv{path.data(), nullptr};
    const int failed =
        posix_spawn(&pid_, path.c_str(), &files.actions, &attributes, argv.data(), environ);
    posix_spawnattr_destroy(&attributes);
    if (failed != 0) {
        pid_ = -1;
        throw std::runtime_error(std::strerror(failed));
    }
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
