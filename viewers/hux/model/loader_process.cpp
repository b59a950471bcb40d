#include "loader_process.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <new>
#include <optional>
#include <thread>
#include <vector>

#include "model_wire.h"
#include "platform/owned_descriptor.h"
#include "platform/process_spawn.h"

namespace hux {

namespace {

using Clock = std::chrono::steady_clock;

// Spawned with nothing of ours open but the answer pipe: no slot, socket or window leaks in;
// and with every signal at its default and none blocked, so that its limits can end it.
pid_t Spawn(const LoaderSettings& settings, const std::string& path, Decoding what, int answer) {
    velmo::SpawnSettings spawn;
    spawn.arguments = {settings.program, std::to_string(settings.limits.memoryBytes),
                       std::to_string(settings.limits.cpu.count())};
    if (what == Decoding::kImage) {
        spawn.arguments.push_back(kImageArgument);
    }
    spawn.arguments.push_back(path);
    spawn.output = velmo::ChildStream::Descriptor(answer);
    spawn.error = velmo::ChildStream::Null();
    spawn.defaultSignals = true;
    return velmo::SpawnProcess(spawn).pid;
}

enum class Ending { kAnswered, kCancelled, kTimedOut, kOverlong };

// The answer stopped being read for a reason of the module's, not of the answer's.
struct Interrupted {
    Ending ending;
};

// The loader's pipe, read straight into the arrays being decoded; a cancel or the deadline
// interrupts the read wherever it is.
class AnswerPipe : public AnswerSource {
  public:
    AnswerPipe(int answer, int cancelFd, Clock::time_point deadline)
        : answer_(answer), cancelFd_(cancelFd), deadline_(deadline) {}

    void Read(std::span<std::uint8_t> into) override {
        while (!into.empty()) {
            const ssize_t got = Next(into);
            if (got == 0) {
                throw FormatError("loader message cut short");
            }
            into = into.subspan(static_cast<std::size_t>(got));
        }
    }

    // Whether the loader closed its answer where the answer ends.
    bool Ended() {
        std::uint8_t byte;
        return Next({&byte, 1}) == 0;
    }

  private:
    ssize_t Next(std::span<std::uint8_t> into) {
        for (;;) {
            const auto left =
                std::chrono::duration_cast<std::chrono::milliseconds>(deadline_ - Clock::now());
            if (left.count() <= 0) {
                throw Interrupted{Ending::kTimedOut};
            }
            pollfd fds[2] = {{answer_, POLLIN, 0}, {cancelFd_, POLLIN, 0}};
            const int ready = poll(fds, 2, static_cast<int>(left.count()));
            if (ready < 0 && errno != EINTR) {
                throw Interrupted{Ending::kTimedOut};
            }
            if (fds[1].revents != 0) {
                throw Interrupted{Ending::kCancelled};
            }
            if (fds[0].revents == 0) {
                continue;
            }
            const ssize_t got = read(answer_, into.data(), into.size());
            if (got >= 0) {
                return got;
            }
            if (errno != EINTR) {
                return 0;
            }
        }
    }

    int answer_;
    int cancelFd_;
    Clock::time_point deadline_;
};

// What came of reading the answer: a result, or why there is none.
struct Reading {
    Ending ending = Ending::kAnswered;
    std::optional<LoadResult> result;
    std::string unreadable;
};

Reading ReadAnswer(AnswerPipe& answer, std::uint64_t budget) {
    Reading reading;
    try {
        reading.result = DecodeResult(answer, budget);
        if (!answer.Ended()) {
            reading.unreadable = "loader message too long";
        }
    } catch (const AnswerTooLarge&) {
        reading.ending = Ending::kOverlong;
    } catch (const FormatError& error) {
        reading.unreadable = error.what();
    } catch (const Interrupted& interrupted) {
        reading.ending = interrupted.ending;
    } catch (const std::bad_alloc&) {
        reading.ending = Ending::kOverlong;
    }
    return reading;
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

LoadResult ResultOfLoad(int status, Reading& reading) {
    if (status == -1) {
        return LoadFailure{"took too long to load"};
    }
    if (WIFEXITED(status) && WEXITSTATUS(status) == kTooLargeExit) {
        return LoadFailure{"too large to load"};
    }
    if (WIFSIGNALED(status) && (WTERMSIG(status) == SIGXCPU || WTERMSIG(status) == SIGKILL)) {
        return LoadFailure{"took too long to load"};
    }
    // A loader still writing when its answer was refused ends on the pipe the module closed.
    if (WIFSIGNALED(status) && WTERMSIG(status) != SIGPIPE) {
        return LoadFailure{"the import crashed"};
    }
    if ((WIFEXITED(status) && WEXITSTATUS(status) != 0) ||
        (!WIFEXITED(status) && reading.unreadable.empty())) {
        return LoadFailure{"the loader failed"};
    }
    if (!reading.unreadable.empty()) {
        return LoadFailure{"the loader's answer was unreadable: " + reading.unreadable};
    }
    return std::move(*reading.result);
}

}  // namespace

LoadResult RunLoader(const LoaderSettings& settings, const std::string& path, Decoding what,
                     int cancelFd) {
    const Clock::time_point deadline = Clock::now() + settings.limits.wallClock;
    velmo::OwnedPipe answer = velmo::OpenPipe(O_CLOEXEC);
    if (!answer.read.IsOpen()) {
        return LoadFailure{std::string("no pipe for the loader: ") + std::strerror(errno)};
    }
    const pid_t pid = Spawn(settings, path, what, answer.write.Get());
    answer.write.Reset();
    if (pid < 0) {
        return LoadFailure{"the loader could not start"};
    }
    AnswerPipe pipe(answer.read.Get(), cancelFd, deadline);
    Reading reading = ReadAnswer(pipe, std::min(kModelBudgetBytes, settings.limits.memoryBytes));
    // The loader may go on writing what the module no longer reads: the closed pipe ends it.
    answer.read.Reset();
    const int status = Reap(pid, reading.ending != Ending::kAnswered, deadline);
    if (reading.ending == Ending::kCancelled) {
        return LoadFailure{"abandoned for a newer open"};
    }
    if (reading.ending == Ending::kOverlong) {
        return LoadFailure{"too large to load"};
    }
    return ResultOfLoad(status, reading);
}

}  // namespace hux
