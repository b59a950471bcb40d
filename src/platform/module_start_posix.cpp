// Module start on POSIX: posix_spawn of the path itself in a new session, and the reaping of
// the modules started here, each through a process descriptor of its own.
#include <poll.h>
#include <signal.h>
#include <sys/eventfd.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstring>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/module_start.h"
#include "platform/owned_descriptor.h"
#include "platform/process_spawn.h"
#include "platform/stream_mark.h"

extern char** environ;

namespace velmo {

// The started process by a descriptor of its own, which names this process and no later one
// that reuses its pid. Only this process waits for it, through that descriptor, so the status
// read is the module's own; once read it is kept.
struct ModuleProcess::Identity {
    OwnedDescriptor descriptor;
    mutable std::mutex mutex;
    mutable std::optional<ProcessState> ended;

    explicit Identity(int opened) : descriptor(opened) {}

    ProcessState State() const;
};

namespace {

ProcessState StateOf(const siginfo_t& info) {
    switch (info.si_code) {
        case CLD_EXITED:
            return {ProcessState::Kind::kExited, info.si_status};
        case CLD_KILLED:
        case CLD_DUMPED:
            return {ProcessState::Kind::kSignalled, info.si_status};
        default:
            return {};
    }
}

// Takes the status of the process behind descriptor when it has ended; nothing while it runs.
std::optional<ProcessState> Reap(int descriptor) {
    siginfo_t info{};
    int waited = 0;
    do {
        waited = ::waitid(static_cast<idtype_t>(P_PIDFD), static_cast<id_t>(descriptor), &info,
                          WEXITED | WNOHANG);
    } while (waited != 0 && errno == EINTR);
    if (waited != 0) {
        // Reaped by another wait of this process, or children ignored: it has ended, how is not
        // known, and nothing says that it handed over.
        return ProcessState{ProcessState::Kind::kUnknown, 0};
    }
    if (info.si_pid == 0) {
        return std::nullopt;
    }
    return StateOf(info);
}

// Reaps the modules as they end, without the caller's help: one thread asleep in poll on their
// descriptors, which become readable at the end. It holds each module until reaped, so one the
// toolbar no longer looks at does not stay a zombie.
class Reaper {
  public:
    static Reaper& Instance() {
        // Never destroyed: the thread may still poll while the process exits.
        static Reaper* const reaper = new Reaper;
        return *reaper;
    }

    void Watch(std::shared_ptr<const ModuleProcess::Identity> module) {
        const std::lock_guard guard(mutex_);
        running_.push_back(std::move(module));
        const std::uint64_t one = 1;
        (void)!::write(wake_, &one, sizeof one);
    }

  private:
    Reaper() : wake_(::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK)) {
        std::thread([this] { Run(); }).detach();
    }

    [[noreturn]] void Run() {
        std::vector<pollfd> looks;
        for (;;) {
            looks.assign(1, pollfd{wake_, POLLIN, 0});
            {
                const std::lock_guard guard(mutex_);
                std::erase_if(running_, [](const auto& module) {
                    return module->State().kind != ProcessState::Kind::kRunning;
                });
                for (const auto& module : running_) {
                    looks.push_back(pollfd{module->descriptor.Get(), POLLIN, 0});
                }
            }
            while (::poll(looks.data(), looks.size(), -1) < 0 && errno == EINTR) {
            }
            std::uint64_t count = 0;
            (void)!::read(wake_, &count, sizeof count);
        }
    }

    const int wake_;
    std::mutex mutex_;
    std::vector<std::shared_ptr<const ModuleProcess::Identity>> running_;
};

}  // namespace

ProcessState ModuleProcess::Identity::State() const {
    const std::lock_guard guard(mutex);
    if (!ended) {
        ended = Reap(descriptor.Get());
    }
    return ended.value_or(ProcessState{});
}

struct ModuleStarter {
    static ModuleProcess Make(int descriptor) {
        ModuleProcess process;
        auto identity = std::make_shared<const ModuleProcess::Identity>(descriptor);
        Reaper::Instance().Watch(identity);
        process.identity_ = std::move(identity);
        return process;
    }
};

namespace {

// Whether every extra variable is "NAME=value" with a name: one without would stand for every
// variable of the environment.
bool WellFormed(const ExtraEnvironment& extra) {
    return std::ranges::all_of(extra, [](const std::string& variable) {
        const std::size_t equals = variable.find('=');
        return equals != std::string::npos && equals > 0;
    });
}

// The environment with each extra variable in place of one of the same name.
std::vector<std::string> WithExtra(std::vector<std::string> environment,
                                   const ExtraEnvironment& extra) {
    for (const std::string& variable : extra) {
        const std::string name = variable.substr(0, variable.find('=') + 1);
        std::erase_if(environment,
                      [&](const std::string& entry) { return entry.starts_with(name); });
        environment.push_back(variable);
    }
    return environment;
}

// A start that failed at path, with the reason for the system's error number.
ModuleStart Failure(const std::string& path, int error) {
    ModuleStart failed;
    failed.failedPath = path;
    failed.reason = std::strerror(error);
    return failed;
}

// Standard input from /dev/null and a session of its own, so the module outlives a toolbar
// started from a terminal and never reads that terminal. Beyond standard output and error the
// module inherits no descriptor of the toolbar's. Its environment marks its sound streams as
// Velmo's, so that the volume controls them and no other program's, and names this process as
// its starter, so that it ends even when this process is gone before it first looks.
ModuleStart Spawn(const std::string& path, const std::string* workingDirectory,
                  const ExtraEnvironment& extra) {
    if (!WellFormed(extra)) {
        return Failure(path, EINVAL);
    }
    SpawnSettings settings;
    settings.arguments = {path};
    ExtraEnvironment named = extra;
    named.push_back(std::string(kStarterVariable) + "=" + std::to_string(::getpid()));
    settings.environment = WithExtra(MarkedEnvironment(environ), named);
    if (workingDirectory != nullptr) {
        settings.workingDirectory = *workingDirectory;
    }
    settings.group = SpawnSettings::Group::kNewSession;
    const Spawned spawned = SpawnProcess(settings);
    if (spawned.failure != 0) {
        return Failure(path, spawned.failure);
    }
    // Nothing else waits for it, so the pid still names it, ended or not, until it is reaped.
    const int descriptor = static_cast<int>(::syscall(SYS_pidfd_open, spawned.pid, 0));
    if (descriptor < 0) {
        const int failure = errno;
        ::kill(spawned.pid, SIGKILL);
        ::waitpid(spawned.pid, nullptr, 0);
        return Failure(path, failure);
    }
    ModuleStart started;
    started.process = ModuleStarter::Make(descriptor);
    return started;
}

}  // namespace

ProcessState ModuleProcess::State() const {
    // No process of its own: nothing tells of a failure.
    if (!identity_) {
        return {ProcessState::Kind::kExited, 0};
    }
    return identity_->State();
}

std::string CurrentDirectory() {
    std::vector<char> buffer(PATH_MAX);
    while (::getcwd(buffer.data(), buffer.size()) == nullptr) {
        if (errno != ERANGE) {
            return {};
        }
        buffer.resize(buffer.size() * 2);
    }
    return buffer.data();
}

ModuleStart StartModule(const std::string& path, const ExtraEnvironment& extra) {
    return Spawn(path, nullptr, extra);
}

ModuleStart StartModuleIn(const std::string& path, const std::string& workingDirectory,
                          const ExtraEnvironment& extra) {
    return Spawn(path, &workingDirectory, extra);
}

}  // namespace velmo
