#include "support/hux_run.h"

#include <cstdlib>
#include <stdexcept>

#include "support/file_text.h"

namespace hux::testing {

namespace {

std::string ModuleProgram() {
    const char* program = std::getenv("HUX_MODULE");
    if (program == nullptr) {
        throw std::runtime_error("HUX_MODULE names no module program");
    }
    return program;
}

}  // namespace

HuxRun::HuxRun(const std::filesystem::path& config_home)
    : error_file_(config_home / "hux.stderr"),
      process_({ModuleProgram()}, {"XDG_CONFIG_HOME=" + config_home.string()},
               error_file_.string()) {}

std::string HuxRun::ErrorOutput() const {
    return velmo::test::FileText(error_file_);
}

}  // namespace hux::testing
