#include "loader_process.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <thread>
#include <vector>

#include "byte_reader.h"
#include "model_wire.h"

extern char** environ;

namespace hux {

namespace {

using Clock = std::chrono::steady_clock;

class Pipe {
  public:
    Pipe() {
        if (pipe2(ends_, O_CLOEXEC) != 0) {
            ends_[0] = ends_[1] = -1;
        }
    }
    ~Pipe() {
        CloseWrite();
        if (ends_[0] >= 0) {
            close(ends_[0]);
        }
    }
    Pipe(const Pipe&) = delete;
    Pipe& operator=(const Pipe&) = delete;

    bool ok() const { return ends_[0] >= 0; }
    int readEnd() const { return ends_[0]; }
    int writeEnd() const { return ends_[1]; }
    void CloseWrite() {
        if (ends_[1] >= 0) {
            close(ends_[1]);
            ends_[1] = -1;
        }
    }

  private:
    int ends_[2];
};

// Spawned with nothing of ours open but the answer pipe: no slot, socket or window leaks in;
// and with every signal at its default and none blocked, so that its limits can end it.
pid_t Spawn(const LoaderSettings& settings, const std::string& path, Decoding what, int answer) {
    const std::string memory = std::to_string(settings.limits.memoryBytes);
    const std::string cpu = std::to_string(settings.limits.cpu.count());
    const std::string image = kImageArgument;
    std::vector<char*> argv;
    for (const std::string* arg : {&settings.program, &memory, &cpu, &image, &path}) {
        if (arg != &image || what == Decoding::kImage) {
            argv.push_back(const_cast<char*>(arg->c_str()));
        }
    }
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, answer, STDOUT_FILENO);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addclosefrom_np(&actions, STDERR_FILENO + 1);
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    sigset_t none, all;
    sigemptyset(&none);
    sigfillset(&all);
    posix_spawnattr_setsigmask(&attributes, &none);
    posix_spawnattr_setsigdefault(&attributes, &all);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
    pid_t pid = -1;
    const int error =
        posix_spawn(&pid, settings.program.c_str(), &actions, &attributes, argv.data(), environ);
    posix_spawnattr_destroy(&attributes);
    posix_spawn_file_actions_destroy(&actions);
    return error == 0 ? pid : -1;
}

enum class Ending { kAnswered, kCancelled, kTimedOut, kOverlong };

// Reads the whole answer, or stops at a cancel, the deadline, or more than most bytes: a loader
// cannot send more than its address space held, and the module must not hold it either.
Ending ReadAnswer(int answer, int cancelFd, Clock::time_point deadline, std::uint64_t most,
                  std::vector<std::uint8_t>& message) {
    std::uint8_t chunk[1 << 16];
    for (;;) {
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
        if (left.count() <= 0) {
            return Ending::kTimedOut;
        }
        pollfd fds[2] = {{answer, POLLIN, 0}, {cancelFd, POLLIN, 0}};
        const int ready = poll(fds, 2, static_cast<int>(left.count()));
        if (ready < 0 && errno != EINTR) {
            return Ending::kTimedOut;
        }
        if (fds[1].revents != 0) {
            return Ending::kCancelled;
        }
        if (fds[0].revents == 0) {
            continue;
        }
        const ssize_t got = read(answer, chunk, sizeof chunk);
        if (got == 0) {
            return Ending::kAnswered;
        }
        if (got > 0) {
            message.insert(message.end(), chunk, chunk + got);
            if (message.size() > most) {
                return Ending::kOverlong;
            }
        } else if (errno != EINTR) {
            return Ending::kAnswered;
        }
    }
}

// The loader closes its answer by exiting; one that lingers past the deadline is killed.
int Reap(pid_t pid, bool killNow, Clock::time_point deadline) {
    int status = 0;
    if (!killNow) {
        while (waitpid(pid, &status, WNOHANG) == 0) {
            if (Clock::now() >= deadline) {
                killNow = true;
                break;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        if (!killNow) {
            return status;
        }
    }
    kill(pid, SIGKILL);
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    return -1;
}

LoadResult Verdict(int status, const std::vector<std::uint8_t>& message) {
    if (status == -1) {
        return LoadFailure{"took too long to load"};
    }
    if (WIFEXITED(status) && WEXITSTATUS(status) == kTooLargeExit) {
        return LoadFailure{"too large to load"};
    }
    if (WIFSIGNALED(status) && (WTERMSIG(status) == SIGXCPU || WTERMSIG(status) == SIGKILL)) {
        return LoadFailure{"took too long to load"};
    }
    if (WIFSIGNALED(status)) {
        return LoadFailure{"the import crashed"};
    }
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        return LoadFailure{"the loader failed"};
    }
    try {
        return DecodeResult(message);
    } catch (const FormatError&) {
        return LoadFailure{"the loader's answer was unreadable"};
    }
}

}  // namespace

LoadResult RunLoader(const LoaderSettings& settings, const std::string& path, Decoding what,
                     int cancelFd) {
    const Clock::time_point deadline = Clock::now() + settings.limits.wallClock;
    Pipe answer;
    if (!answer.ok()) {
        return LoadFailure{std::string("no pipe for the loader: ") + std::strerror(errno)};
    }
    const pid_t pid = Spawn(settings, path, what, answer.writeEnd());
    answer.CloseWrite();
    if (pid < 0) {
        return LoadFailure{"the loader could not start"};
    }
    std::vector<std::uint8_t> message;
    const Ending ending =
        ReadAnswer(answer.readEnd(), cancelFd, deadline, settings.limits.memoryBytes, message);
    const int status = Reap(pid, ending != Ending::kAnswered, deadline);
    if (ending == Ending::kCancelled) {
        return LoadFailure{"abandoned for a newer open"};
    }
    if (ending == Ending::kOverlong) {
        return LoadFailure{"too large to load"};
    }
    return Verdict(status, message);
}

}  // namespace hux
