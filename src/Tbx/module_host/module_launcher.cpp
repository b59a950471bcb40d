#include "Tbx/module_host/module_launcher.h"

#include <QFileInfo>
#include <utility>

#include "platform/module_start.h"

namespace velmo {

namespace {

class PlatformModule final : public StartedModule {
  public:
    explicit PlatformModule(ModuleProcess process) : process_(std::move(process)) {}

    ProcessState State() const override { return process_.State(); }

  private:
    ModuleProcess process_;
};

ModuleLaunch LaunchFrom(ModuleStart start, const std::string& path) {
    if (!start.failure.empty()) {
        return {nullptr, std::move(start.failure),
                !QFileInfo::exists(QString::fromStdString(path))};
    }
    return {std::make_unique<PlatformModule>(std::move(start.process)), {}};
}

}  // namespace

ModuleLaunch PlatformModuleLauncher::Start(const std::string& path) {
    return LaunchFrom(StartModule(path, Extra()), path);
}

ModuleLaunch PlatformModuleLauncher::StartIn(const std::string& path,
                                             const std::string& workingDirectory) {
    return LaunchFrom(StartModuleIn(path, workingDirectory, Extra()), path);
}

}  // namespace velmo
