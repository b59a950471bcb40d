#include "Tbx/module_host/module_fate.h"

#include <QCoreApplication>

namespace velmo {

ModuleFate FateOf(const ProcessState& state) {
    switch (state.kind) {
        case ProcessState::Kind::kRunning:
            return ModuleFate::kRunning;
        case ProcessState::Kind::kExited:
            return state.number == 0 ? ModuleFate::kHandedOver : ModuleFate::kFailed;
        case ProcessState::Kind::kSignalled:
        case ProcessState::Kind::kUnknown:
            break;
    }
    return ModuleFate::kFailed;
}

std::string ModuleEndedText(std::string_view path, const ProcessState& state) {
    const QString module = QString::fromUtf8(path.data(), static_cast<qsizetype>(path.size()));
    if (state.kind == ProcessState::Kind::kUnknown) {
        return QCoreApplication::translate("velmo::ModuleHost", "Модуль «%1» неожиданно завершился")
            .arg(module)
            .toStdString();
    }
    const char* text =
        state.kind == ProcessState::Kind::kSignalled
            ? QT_TRANSLATE_NOOP("velmo::ModuleHost",
                                "Модуль «%1» неожиданно завершился по сигналу %2")
            : QT_TRANSLATE_NOOP("velmo::ModuleHost",
                                "Модуль «%1» неожиданно завершился с кодом выхода %2");
    return QCoreApplication::translate("velmo::ModuleHost", text)
        .arg(module)
        .arg(state.number)
        .toStdString();
}

}  // namespace velmo
