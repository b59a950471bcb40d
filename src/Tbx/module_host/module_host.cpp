#include "Tbx/module_host/module_host.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <utility>

#include "Tbx/errors/error_sink.h"
#include "Tbx/module_host/missing_modules.h"
#include "base/error.h"
#include "platform/module_start.h"

namespace velmo {

ModuleHost::ModuleHost(ToolbarState& state, MailboxStore& store, ModuleLauncher& launcher,
                       ModuleHostForm& form, ReadClock readClock)
    : state_(state),
      store_(store),
      launcher_(launcher),
      form_(form),
      readClock_(std::move(readClock)) {}

void ModuleHost::StartFirst(const std::string& fileName) {
    state_.AppDir = CurrentDirectory();
    const std::string path = ModulesFolder(state_.AppDir) + fileName;
    RememberStarted(launcher_.Start(path), path);
    // A start-up module that fails at once is told at start-up, not at the first open.
    watching_ = module_ != nullptr;
}

bool ModuleHost::Switch() {
    if (!switch_.Waiting()) {
        form_.SwitchBegins(state_.RequestedMode);
        switch_.Begin({state_.ActiveMode, state_.RequestedMode, state_.ModuleTag, state_.FilePath,
                       state_.AppDir});
    }
    // One look per tick: the toolbar keeps painting and moving while the old module is slow.
    if (!switch_.Continue()) {
        return false;
    }
    state_.ActiveMode = state_.RequestedMode;
    form_.SwitchDone();
    return true;
}

const std::string& ModuleHost::RunningTag() const {
    return switch_.Waiting() ? switch_.ReleasedTag() : state_.ModuleTag;
}

void ModuleHost::WatchModule() {
    if (!watching_) {
        return;
    }
    const ModuleFate fate = LastModuleFate();
    if (fate != ModuleFate::kRunning) {
        ModuleEnded(fate);
    }
}

void ModuleHost::ModuleEnded(ModuleFate fate) {
    watching_ = false;
    if (fate == ModuleFate::kHandedOver) {
        return;  // the process is kept: the next switch waits for the release as for any module
    }
    // A module that did not start at all was explained when its start failed.
    if (module_ != nullptr) {
        ReportError(ModuleEndedText(modulePath_, module_->State()));
    }
    module_.reset();
    state_.PlayState = psStopped;
    state_.RequestedMode = mmNone;
    state_.ActiveMode = mmNone;
}

void ModuleHost::RememberStarted(ModuleLaunch launch, const std::string& path) {
    module_ = std::move(launch.module);
    modulePath_ = path;
    if (launch.failure.empty()) {
        return;
    }
    QString text = QString::fromStdString(launch.failure);
    if (launch.missing) {
        const QString folder = QFileInfo(QString::fromStdString(path)).path();
        text += QStringLiteral("\n\n") +
                MissingModulesAdvice(folder, MissingModulesIn(folder), InstalledToolbarFolder());
    }
    ReportError(text);
}

ModuleFate ModuleHost::LastModuleFate() const {
    return module_ != nullptr ? FateOf(module_->State()) : ModuleFate::kFailed;
}

void ModuleHost::Write(const std::string& text) {
    store_.Write(text);
}

void ModuleHost::WriteAgain(const std::string& text) {
    store_.WriteIfHolds(text, text, "");
}

bool ModuleHost::WriteIntoEmptySlot(const std::string& text) {
    return velmo::WriteIntoEmptySlot(store_, text);
}

bool ModuleHost::SlotHolds(const std::string& text) {
    // A slot that cannot be read may still hold it: the module is waited for as before.
    try {
        return store_.Read("") == text;
    } catch (const Error&) {
        return true;
    }
}

bool ModuleHost::OldModuleRunning() {
    return LastModuleFate() != ModuleFate::kFailed;
}

void ModuleHost::Start(const std::string& path, const std::string& workingDirectory) {
    // From now on its end is noticed; one that did not start ends at once.
    watching_ = true;
    RememberStarted(launcher_.StartIn(path, workingDirectory), path);
}

void ModuleHost::ReleaseOverdue(std::string_view tag) {
    form_.ReleaseOverdue();
    ReportError(QCoreApplication::translate(
                    "velmo::ModuleHost",
                    "Модуль %1 не освободил своё окно; новый файл ждёт, пока он это сделает")
                    .arg(QString::fromUtf8(tag.data(), static_cast<qsizetype>(tag.size()))));
}

SwitchHost::Clock::time_point ModuleHost::Now() {
    return readClock_();
}

}  // namespace velmo
