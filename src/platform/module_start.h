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

// The error text of a module that could not be started; %s is its path.
inline constexpr std::string_view kStartModuleFailed = "Failed to start module '%s'";

// The process of a started module, to see whether it still runs. It holds no handle that keeps
// the module alive or stops it; an empty one stands for no process.
class ModuleProcess {
  public:
    ModuleProcess() = default;

    bool Running() const;

  private:
    friend struct ModuleStarter;
    struct Identity;
    std::shared_ptr<const Identity> identity_;
};

// What a start gave: the process, or the text of why there is none.
struct ModuleStart {
    ModuleProcess process;
    std::string failure;
};

// The process's current working directory, as the platform spells it.
std::string CurrentDirectory();

// appDir + separator + "modules" + separator: used as it comes, so a root folder that already
// ends in a separator gives two in a row.
std::string ModulesFolder(std::string_view appDir);

// Variables a module finds in its environment beside the caller's own, as "NAME=value"; each
// replaces a variable of the same name.
using ExtraEnvironment = std::vector<std::string>;

// Starts the executable at path itself (no shell, no search path), inheriting the caller's
// working directory, detached from the caller. A module that has ended is reaped without the
// caller's help, and the caller's own waits for its other children are left alone.
ModuleStart StartModule(const std::string& path, const ExtraEnvironment& extra = {});

// Starts the executable at path with workingDirectory as its current directory.
ModuleStart StartModuleIn(const std::string& path, const std::string& workingDirectory,
                          const ExtraEnvironment& extra = {});

}  // namespace velmo
