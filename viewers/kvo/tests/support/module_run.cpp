#include "support/module_run.h"

#include <signal.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace kvo::testing {

namespace {

std::vector<std::string> With(std::vector<std::string> list, std::string entry) {
    list.push_back(std::move(entry));
    return list;
}

}  // namespace

std::string PlayerProgram() {
    const char* player = std::getenv("KVO_PLAYER");
    if (player == nullptr) {
        throw std::runtime_error("KVO_PLAYER names no module program");
    }
    return player;
}

ModuleRun::ModuleRun(const std::filesystem::path& configHome,
                     const std::vector<std::string>& environment, std::vector<std::string> launcher)
    : errorFile_(configHome / "kvo.stderr"),
      process_(With(std::move(launcher), PlayerProgram()),
               With(environment, "XDG_CONFIG_HOME=" + configHome.string()), errorFile_.string()) {}

void ModuleRun::Terminate() const {
    process_.Signal(SIGTERM);
}

std::string ModuleRun::ErrorOutput() const {
    std::ifstream file(errorFile_);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

}  // namespace kvo::testing
