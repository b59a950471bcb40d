// Module start on POSIX: posix_spawn of the path itself in a new session, and the reaping of
// the modules started here.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <cerrno>
#include <climits>
#include <cstring>
#include <string>
#include <vector>

#include "base/error.h"
#include "platform/module_start.h"
#include "platform/process_spawn.h"
#include "platform/stream_mark.h"

extern char** environ;

namespace velmo {

struct ModuleProcess::Identity {
    pid_t pid;
};

struct ModuleStarter {
    static ModuleProcess Make(pid_t pid) {
        ModuleProcess process;
        process.identity_ = std::make_shared<const ModuleProcess::Identity>(pid);
        return process;
    }
};

namespace {

// The modules started here and not yet known to have ended. The SIGCHLD handler reaps these
// pids only, so waitpid calls of a library for its own children still find them.
// The wait status is kept for the toolbar to tell how the module ended.
struct StartedChild {
    std::atomic<pid_t> pid{0};
    std::atomic<bool> ended{false};
    std::atomic<int> status{0};

    // Takes what waitpid gave for this child; true when it has ended.
    bool Reaped(pid_t waited, int waitStatus) {
        if (waited != pid.load()) {
            return false;
        }
        status.store(waitStatus);
        ended.store(true);
        return true;
    }
};
std::array<StartedChild, 64> startedChildren;
struct sigaction chainedAction {};

void ReapStarted() {
    for (StartedChild& child : startedChildren) {
        const pid_t pid = child.pid.load();
        if (pid > 0 && !child.ended.load()) {
            int waitStatus = 0;
            const pid_t waited = ::waitpid(pid, &waitStatus, WNOHANG);
            child.Reaped(waited, waitStatus);
        }
    }
}

ProcessState StateOf(int waitStatus) {
    if (WIFSIGNALED(waitStatus)) {
        return {ProcessState::Kind::kSignalled, WTERMSIG(waitStatus)};
    }
    return {ProcessState::Kind::kExited, WEXITSTATUS(waitStatus)};
}

void OnChildEnded(int signal, siginfo_t* info, void* context) {
    const int savedErrno = errno;
    ReapStarted();
    errno = savedErrno;
    if ((chainedAction.sa_flags & SA_SIGINFO) != 0) {
        chainedAction.sa_sigaction(signal, info, context);
    } else if (chainedAction.sa_handler != SIG_DFL && chainedAction.sa_handler != SIG_IGN) {
        chainedAction.sa_handler(signal);
    }
}

void InstallReaper() {
    static const bool installed = [] {
        struct sigaction action {};
        action.sa_sigaction = OnChildEnded;
        action.sa_flags = SA_SIGINFO | SA_RESTART | SA_NOCLDSTOP;
        sigemptyset(&action.sa_mask);
        sigaction(SIGCHLD, &action, &chainedAction);
        return true;
    }();
    (void)installed;
}

StartedChild* Find(pid_t pid) {
    for (StartedChild& child : startedChildren) {
        if (child.pid.load() == pid) {
            return &child;
        }
    }
    return nullptr;
}

void Remember(pid_t pid) {
    for (StartedChild& child : startedChildren) {
        const pid_t held = child.pid.load();
        if (held == 0 || child.ended.load()) {
            child.ended.store(false);
            child.pid.store(pid);
            break;
        }
    }
    // It may have ended before it was remembered, with no signal left to come.
    ReapStarted();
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

// Standard input from /dev/null and a session of its own, so the module outlives a toolbar
// started from a terminal and never reads that terminal. Beyond standard output and error the
// module inherits no descriptor of the toolbar's. Its environment marks its sound streams as
// Velmo's, so that the volume controls them and no other program's.
ModuleStart Spawn(const std::string& path, const std::string* workingDirectory,
                  const ExtraEnvironment& extra) {
    InstallReaper();
    SpawnSettings settings;
    settings.arguments = {path};
    settings.environment = WithExtra(MarkedEnvironment(environ), extra);
    if (workingDirectory != nullptr) {
        settings.workingDirectory = *workingDirectory;
    }
    settings.group = SpawnSettings::Group::kNewSession;
    const Spawned spawned = SpawnProcess(settings);
    ModuleStart started;
    if (spawned.failure == 0) {
        Remember(spawned.pid);
        started.process = ModuleStarter::Make(spawned.pid);
    } else {
        started.failure =
            FillName(kStartModuleFailed, path) + ": " + std::strerror(spawned.failure);
    }
    return started;
}

}  // namespace

ProcessState ModuleProcess::State() const {
    // No process of its own, or one that another wait has reaped: nothing tells of a failure.
    const ProcessState untold{ProcessState::Kind::kExited, 0};
    if (!identity_) {
        return untold;
    }
    const pid_t pid = identity_->pid;
    StartedChild* child = Find(pid);
    if (child != nullptr && child->ended.load()) {
        return StateOf(child->status.load());
    }
    int waitStatus = 0;
    const pid_t waited = ::waitpid(pid, &waitStatus, WNOHANG);
    if (waited == 0) {
        return {};
    }
    if (waited == pid) {
        if (child != nullptr) {
            child->Reaped(waited, waitStatus);
        }
        return StateOf(waitStatus);
    }
    // The reaper may have taken it between the look and the wait.
    return child != nullptr && child->ended.load() ? StateOf(child->status.load()) : untold;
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
