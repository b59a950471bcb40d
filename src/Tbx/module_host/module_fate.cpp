#include "Tbx/module_host/module_fate.h"

#include <QCoreApplication>
#include <cstring>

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

QString HowProcessEnded(const ProcessState& state) {
    if (state.kind == ProcessState::Kind::kUnknown) {
        return QCoreApplication::translate("ModuleFate", "неожиданно завершился");
    }
    if (state.kind != ProcessState::Kind::kSignalled) {
        return QCoreApplication::translate("ModuleFate", "завершился с ошибкой (код выхода %1)")
            .arg(state.number);
    }
    QString name = QString::fromLocal8Bit(::strsignal(state.number));
    if (!name.isEmpty()) {
        name[0] = name[0].toLower();
    }
    return QCoreApplication::translate("ModuleFate", "аварийно завершился (сигнал %1: %2)")
        .arg(state.number)
        .arg(name);
}

QString ModuleEndedText(std::string_view path, const ProcessState& state) {
    return QCoreApplication::translate("ModuleFate", "Модуль «%1» %2")
        .arg(QString::fromUtf8(path.data(), static_cast<qsizetype>(path.size())),
             HowProcessEnded(state));
}

}  // namespace velmo
