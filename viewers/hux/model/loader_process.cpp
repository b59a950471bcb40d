#include "loader_process.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <thread>
#include <vector>

#include "byte_reader.h"
#include "model_wire.h"
#include "platform/process_spawn.h"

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
pid_t Spawn(const LoaderSettings& settings, const std::string& path, int answer) {
    velmo::SpawnSettings spawn;
    spawn.arguments = {settings.program, std::to_string(settings.limits.memoryBytes),
                       std::to_string(settings.limits.cpu.count()), path};
    spawn.output = velmo::ChildStream::Descriptor(answer);
    spawn.error = velmo::ChildStream::Null();
    spawn.defaultSignals = true;
    return velmo::SpawnProcess(spawn).pid;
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

LoadResult ResultOfLoad(int status, const std::vector<std::uint8_t>& message) {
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

LoadResult RunLoader(const LoaderSettings& settings, const std::string& path, int cancelFd) {
    const Clock::time_point deadline = Clock::now() + settings.limits.wallClock;
    Pipe answer;
    if (!answer.ok()) {
        return LoadFailure{std::string("no pipe for the loader: ") + std::strerror(errno)};
    }
    const pid_t pid = Spawn(settings, path, answer.writeEnd());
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
    return ResultOfLoad(status, message);
}

}  // namespace hux
