// Test support: the built 3D module as its own process on a private slot and display.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "support/process.h"

namespace hux::testing {

// The module program named by HUX_MODULE.
std::string ModuleProgram();

// A copy of the module in folder with loader beside it as its loader; the copy's path.
std::string ModuleBeside(const std::filesystem::path& folder, const std::string& loader);

// A script in folder that runs the shell command before and then the module; the script's path.
std::string ModuleAfter(const std::filesystem::path& folder, const std::string& before);

// The module, by default the one named by HUX_MODULE, on the slot below config_home, its error
// output kept; environment holds "NAME=value" entries of its own.
class HuxRun {
  public:
    explicit HuxRun(const std::filesystem::path& config_home,
                    const std::string& program = ModuleProgram(),
                    const std::vector<std::string>& environment = {});

    kvo::testing::ChildProcess& Process() { return process_; }
    std::string ErrorOutput() const;

  private:
    std::filesystem::path error_file_;
    kvo::testing::ChildProcess process_;
};

}  // namespace hux::testing
