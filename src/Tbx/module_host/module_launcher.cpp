#include "Tbx/module_host/module_launcher.h"

#include <QCoreApplication>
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
    if (start.Failed()) {
        return {nullptr, StartFailedText(start.failedPath, start.reason).toStdString(),
                !QFileInfo::exists(QString::fromStdString(path))};
    }
    return {std::make_unique<PlatformModule>(std::move(start.process)), {}};
}

}  // namespace

QString StartFailedText(const std::string& path, const std::string& reason) {
    // The reason is the system's, already in the words of the user's locale.
    return QCoreApplication::translate("ModuleLauncher", "Не удалось запустить модуль «%1»: %2")
        .arg(QString::fromStdString(path), QString::fromStdString(reason));
}

ModuleLaunch PlatformModuleLauncher::Start(const std::string& path) {
    return LaunchFrom(StartModule(path, Extra()), path);
}

ModuleLaunch PlatformModuleLauncher::StartIn(const std::string& path,
                                             const std::string& workingDirectory) {
    return LaunchFrom(StartModuleIn(path, workingDirectory, Extra()), path);
}

}  // namespace velmo
