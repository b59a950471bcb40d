// Starting viewer module processes, where their executables live, and whether one still runs.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace velmo {

// The separator this platform joins module paths with.
#ifdef _WIN32
inline constexpr std::string_view kPathSeparator = "\\";
#else
inline constexpr std::string_view kPathSeparator = "/";
#endif

// How far a started process has come: still running, ended with an exit status, ended by a
// signal (POSIX only), or ended in a way this process could not learn (another wait took it).
struct ProcessState {
    enum class Kind { kRunning, kExited, kSignalled, kUnknown };
    Kind kind = Kind::kRunning;
    int number = 0;  // kExited: the exit status; kSignalled: the signal

    bool operator==(const ProcessState&) const = default;
};

// The process of a started module, to see whether it still runs and how it ended. It holds no
// handle that keeps the module alive or stops it; an empty one stands for no process of its own
// (a start that handed the file to a program already running), which reads as ended with 0.
class ModuleProcess {
  public:
    ModuleProcess() = default;

    ProcessState State() const;
    bool Running() const { return State().kind == ProcessState::Kind::kRunning; }

    // The platform's own handle of the process.
    struct Identity;

  private:
    friend struct ModuleStarter;
    std::shared_ptr<const Identity> identity_;
};

// What a start gave: the process, or the path that could not be started and the system's reason
// in its own words (UTF-8); the caller words the sentence in the user's language.
struct ModuleStart {
    ModuleProcess process;
    std::string failedPath;
    std::string reason;  // empty when the start succeeded

    bool Failed() const { return !reason.empty(); }
};

// The process's current working directory, as the platform spells it.
std::string CurrentDirectory();

// appDir + separator + "modules" + separator: used as it comes, so a root folder that already
// ends in a separator gives two in a row.
std::string ModulesFolder(std::string_view appDir);

// The environment variable in which the starting process names itself (its process id) to every
// module it starts, so that a module whose starter died before the module first looked still
// knows it was orphaned.
inline constexpr std::string_view kStarterVariable = "VELMO_STARTER";

// Variables a module finds in its environment beside the caller's own, as "NAME=value"; each
// replaces a variable of the same name.
using ExtraEnvironment = std::vector<std::string>;

// Starts the executable at path itself (no shell, no search path), inheriting the caller's
// working directory, detached from the caller. A module that has ended is reaped without the
// caller's help, however many were started, and the caller's own waits for its other children
// are left alone. An extra variable without "=" is refused: the start fails.
ModuleStart StartModule(const std::string& path, const ExtraEnvironment& extra = {});

// Starts the executable at path with workingDirectory as its current directory.
ModuleStart StartModuleIn(const std::string& path, const std::string& workingDirectory,
                          const ExtraEnvironment& extra = {});

}  // namespace velmo
