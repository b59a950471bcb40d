// Starting the toolbar's module processes and seeing whether one still runs: the platform's
// start in the toolbar, a stand-in where a test drives the module host without processes.
#pragma once

#include <QString>
#include <functional>
#include <memory>
#include <string>

#include "platform/module_start.h"

namespace velmo {

// A module process the toolbar started.
class StartedModule {
  public:
    virtual ~StartedModule() = default;
    virtual ProcessState State() const = 0;
};

// The module a start gave, or the text of why there is none.
struct ModuleLaunch {
    std::unique_ptr<StartedModule> module;
    std::string failure;
    bool missing = false;  // failed because there is no file at the path
};

class ModuleLauncher {
  public:
    virtual ~ModuleLauncher() = default;
    // Starts the executable at path in the toolbar's own working directory.
    virtual ModuleLaunch Start(const std::string& path) = 0;
    // Starts the executable at path with workingDirectory as its current directory.
    virtual ModuleLaunch StartIn(const std::string& path, const std::string& workingDirectory) = 0;
};

// The error text of a module that could not be started: its path and the system's reason.
QString StartFailedText(const std::string& path, const std::string& reason);

// The platform's process start; each module also gets what extra gives at its start.
class PlatformModuleLauncher final : public ModuleLauncher {
  public:
    explicit PlatformModuleLauncher(std::function<ExtraEnvironment()> extra = {})
        : extra_(std::move(extra)) {}

    ModuleLaunch Start(const std::string& path) override;
    ModuleLaunch StartIn(const std::string& path, const std::string& workingDirectory) override;

  private:
    ExtraEnvironment Extra() const { return extra_ ? extra_() : ExtraEnvironment(); }

    std::function<ExtraEnvironment()> extra_;
};

}  // namespace velmo
