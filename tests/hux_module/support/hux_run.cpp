#include "support/hux_run.h"

#include <cstdlib>
#include <fstream>
#include <stdexcept>

#include "support/file_text.h"

namespace hux::testing {

std::string ModuleProgram() {
    const char* program = std::getenv("HUX_MODULE");
    if (program == nullptr) {
        throw std::runtime_error("HUX_MODULE names no module program");
    }
    return program;
}

std::string ModuleBeside(const std::filesystem::path& folder, const std::string& loader) {
    // The module starts the loader beside its own executable, which a link would not move.
    std::filesystem::create_directories(folder);
    const std::filesystem::path module = folder / "hux-viewer";
    std::filesystem::copy_file(ModuleProgram(), module);
    std::filesystem::copy_file(loader, folder / "hux-loader");
    return module.string();
}

namespace {

std::vector<std::string> With(std::vector<std::string> environment, std::string entry) {
    environment.push_back(std::move(entry));
    return environment;
}

}  // namespace

std::string ModuleAfter(const std::filesystem::path& folder, const std::string& before) {
    std::filesystem::create_directories(folder);
    const std::filesystem::path script = folder / "hux-viewer";
    std::ofstream(script) << "#!/bin/sh\n" << before << "\nexec '" << ModuleProgram() << "'\n";
    std::filesystem::permissions(script, std::filesystem::perms::owner_all);
    return script.string();
}

HuxRun::HuxRun(const std::filesystem::path& config_home, const std::string& program,
               const std::vector<std::string>& environment)
    : error_file_(config_home / "hux.stderr"),
      process_({program}, With(environment, "XDG_CONFIG_HOME=" + config_home.string()),
               error_file_.string()) {}

std::string HuxRun::ErrorOutput() const {
    return velmo::test::FileText(error_file_);
}

}  // namespace hux::testing
