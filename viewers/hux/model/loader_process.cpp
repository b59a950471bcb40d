#include "loader_process.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <new>
#include <optional>
#include <vector>

#include "model_wire.h"
#include "module_language.h"
#include "platform/owned_descriptor.h"
#include "platform/process_spawn.h"

namespace hux {

namespace {

using Clock = std::chrono::steady_clock;

// Spawned with nothing of ours open but the answer pipe: no slot, socket or window leaks in;
// with every signal at its default and none blocked, so that its limits can end it; and in a
// group of its own, so that what it forks ends with it.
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
    spawn.group = velmo::SpawnSettings::Group::kOwnGroup;
    return velmo::SpawnProcess(spawn).pid;
}

// How long a loader that has answered whole may take to exit before it is ended.
constexpr std::chrono::milliseconds kLingering(1000);

enum class Ending { kAnswered, kCancelled, kTimedOut, kOverlong };

// The answer stopped being read for a reason of the module's, not of the answer's.
struct Interrupted {
    Ending ending;
};

// The loader's pipe, read straight into the arrays being decoded; a cancel or the deadline
// interrupts the read wherever it is. Once the loader has exited its group is ended, so that a
// child it left holding the pipe cannot keep the answer open.
class AnswerPipe : public AnswerSource {
  public:
    AnswerPipe(int answer, int cancelFd, int exitFd, LoaderGroup& group, Clock::time_point deadline)
        : answer_(answer),
          cancelFd_(cancelFd),
          exitFd_(exitFd),
          group_(group),
          deadline_(deadline) {}

    void Read(std::span<std::uint8_t> into) override {
        while (!into.empty()) {
            const ssize_t got = Next(into, deadline_);
            if (got == 0) {
                throw FormatError(velmo::ModuleText("ответ загрузчика оборвался"));
            }
            into = into.subspan(static_cast<std::size_t>(got));
        }
    }

    // Whether the loader closed its answer where the answer ends; one that holds it open past
    // by, having said all, is taken to have ended it.
    bool Ended(Clock::time_point by) {
        std::uint8_t byte;
        try {
            return Next({&byte, 1}, std::min(by, deadline_)) == 0;
        } catch (const Interrupted& interrupted) {
            if (interrupted.ending != Ending::kTimedOut || Clock::now() >= deadline_) {
                throw;
            }
            return true;
        }
    }

  private:
    ssize_t Next(std::span<std::uint8_t> into, Clock::time_point until) {
        for (;;) {
            const auto left =
                std::chrono::duration_cast<std::chrono::milliseconds>(until - Clock::now());
            if (left.count() <= 0) {
                throw Interrupted{Ending::kTimedOut};
            }
            pollfd fds[3] = {{answer_, POLLIN, 0}, {cancelFd_, POLLIN, 0}, {exitFd_, POLLIN, 0}};
            const int ready = poll(fds, exitFd_ >= 0 ? 3 : 2, static_cast<int>(left.count()));
            if (ready < 0 && errno != EINTR) {
                throw Interrupted{Ending::kTimedOut};
            }
            if (fds[1].revents != 0) {
                throw Interrupted{Ending::kCancelled};
            }
            if (exitFd_ >= 0 && fds[2].revents != 0) {
                group_.Kill();
                exitFd_ = -1;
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
    int exitFd_;
    LoaderGroup& group_;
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
        if (!answer.Ended(Clock::now() + kLingering)) {
            reading.unreadable = velmo::ModuleText("ответ загрузчика слишком длинный");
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

// A descriptor that turns readable when the process exits, or -1 where the kernel has none.
int ExitDescriptor(pid_t pid) {
    return static_cast<int>(syscall(SYS_pidfd_open, pid, 0));
}

// Whether the loader exited by itself before the deadline, a cancel or the end of a lingering
// grace; waited for on its exit descriptor, or by looking now and then without one.
bool WaitForExit(pid_t pid, int exitFd, int cancelFd, Clock::time_point until) {
    for (;;) {
        siginfo_t info{};
        if (waitid(P_PID, static_cast<id_t>(pid), &info, WEXITED | WNOHANG | WNOWAIT) == 0 &&
            info.si_pid == pid) {
            return true;
        }
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(until - Clock::now());
        if (left.count() <= 0) {
            return false;
        }
        pollfd fds[2] = {{cancelFd, POLLIN, 0}, {exitFd, POLLIN, 0}};
        const int wait = exitFd >= 0 ? static_cast<int>(left.count())
                                     : static_cast<int>(std::min<std::int64_t>(left.count(), 5));
        if (poll(fds, exitFd >= 0 ? 2 : 1, wait) > 0 && fds[0].revents != 0) {
            return false;
        }
    }
}

// Ends the loader's group unless the loader exited by itself, and reaps it: its status, or -1
// when it was killed.
int Reap(pid_t pid, bool exited, LoaderGroup& group) {
    // Whatever the loader left running goes with it.
    group.Kill();
    group.Reaping();
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    return exited ? status : -1;
}
LoadResult ResultOfLoad(int status, Reading& reading) {
    if (status == -1) {
        return LoadFailure{velmo::ModuleText("загрузка длилась слишком долго")};
    }
    if (WIFEXITED(status) && WEXITSTATUS(status) == kTooLargeExit) {
        return LoadFailure{velmo::ModuleText("слишком велик для загрузки")};
    }
    if (WIFSIGNALED(status) && (WTERMSIG(status) == SIGXCPU || WTERMSIG(status) == SIGKILL)) {
        return LoadFailure{velmo::ModuleText("загрузка длилась слишком долго")};
    }
    // A loader still writing when its answer was refused ends on the pipe the module closed.
    if (WIFSIGNALED(status) && WTERMSIG(status) != SIGPIPE) {
        return LoadFailure{velmo::ModuleText("импорт завершился аварийно")};
    }
    if ((WIFEXITED(status) && WEXITSTATUS(status) != 0) ||
        (!WIFEXITED(status) && reading.unreadable.empty())) {
        return LoadFailure{velmo::ModuleText("загрузчик завершился с ошибкой")};
    }
    if (!reading.unreadable.empty()) {
        return LoadFailure{velmo::ModuleText("ответ загрузчика не читается: ") +
                           reading.unreadable};
    }
    return std::move(*reading.result);
}

}  // namespace

LoadResult RunLoader(const LoaderSettings& settings, const std::string& path, Decoding what,
                     int cancelFd, LoaderGroup& group) {
    const Clock::time_point deadline = Clock::now() + settings.limits.wallClock;
    velmo::OwnedPipe answer = velmo::OpenPipe(O_CLOEXEC);
    if (!answer.read.IsOpen()) {
        return LoadFailure{velmo::ModuleText("нет канала для загрузчика: ") +
                           velmo::SystemErrorText(errno)};
    }
    const pid_t pid = Spawn(settings, path, what, answer.write.Get());
    answer.write.Reset();
    if (pid < 0) {
        return LoadFailure{velmo::ModuleText("загрузчик не запустился")};
    }
    group.Started(pid);
    const velmo::OwnedDescriptor exit(ExitDescriptor(pid));
    AnswerPipe pipe(answer.read.Get(), cancelFd, exit.Get(), group, deadline);
    Reading reading = ReadAnswer(pipe, std::min(kModelBudgetBytes, settings.limits.memoryBytes));
    // The loader may go on writing what the module no longer reads: the closed pipe ends it.
    answer.read.Reset();
    const bool answered = reading.ending == Ending::kAnswered;
    const bool exited =
        answered &&
        WaitForExit(pid, exit.Get(), cancelFd,
                    reading.result ? std::min(deadline, Clock::now() + kLingering) : deadline);
    const int status = Reap(pid, exited, group);
    if (reading.ending == Ending::kCancelled) {
        return LoadFailure{velmo::ModuleText("оставлено ради нового открытия")};
    }
    if (reading.ending == Ending::kOverlong) {
        return LoadFailure{velmo::ModuleText("слишком велик для загрузки")};
    }
    if (!exited && answered && reading.result && reading.unreadable.empty()) {
        // It said all there was to say and lingers: its answer stands.
        return std::move(*reading.result);
    }
    return ResultOfLoad(status, reading);
}

void LoaderGroup::Started(pid_t leader) {
    const std::lock_guard lock(mutex_);
    leader_ = leader;
}

void LoaderGroup::Reaping() {
    const std::lock_guard lock(mutex_);
    leader_ = 0;
}

void LoaderGroup::Kill() {
    const std::lock_guard lock(mutex_);
    if (leader_ > 0) {
        kill(-leader_, SIGKILL);
    }
}

}  // namespace hux
