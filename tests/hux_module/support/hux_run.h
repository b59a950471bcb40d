// Test support: the built 3D module as its own process on a private slot and display.
#pragma once

#include <filesystem>
#include <string>

#include "support/process.h"

namespace hux::testing {

// The module named by HUX_MODULE, on the slot below config_home, its error output kept.
class HuxRun {
  public:
    explicit HuxRun(const std::filesystem::path& config_home);

    kvo::testing::ChildProcess& Process() { return process_; }
    std::string ErrorOutput() const;

  private:
    std::filesystem::path error_file_;
    kvo::testing::ChildProcess process_;
};

}  // namespace hux::testing
