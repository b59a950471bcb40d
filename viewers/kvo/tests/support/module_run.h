// Test support: the Kvo module run as its own process on a private slot.
#pragma once

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "support/process.h"

namespace kvo::testing {

using std::chrono::milliseconds;

// The built module program, as the tests are told it.
std::string PlayerProgram();

// The module process on the slot below configHome, started with the given environment
// entries, through launcher (a program and its arguments that runs the module) when one is
// given. Killed and reaped when the object goes.
class ModuleRun {
  public:
    ModuleRun(const std::filesystem::path& configHome, const std::vector<std::string>& environment,
              std::vector<std::string> launcher = {});

    std::optional<int> WaitForExit(milliseconds timeout) { return process_.WaitForExit(timeout); }
    bool Running() { return process_.Running(); }
    void Terminate() const;
    pid_t Pid() const { return process_.Pid(); }
    std::string ErrorOutput() const;

  private:
    std::filesystem::path errorFile_;
    ChildProcess process_;
};

}  // namespace kvo::testing
