#include "Tbx/module_host/module_fate.h"

#include "base/error.h"

namespace velmo {

ModuleFate FateOf(const ProcessState& state) {
    switch (state.kind) {
        case ProcessState::Kind::kRunning:
            return ModuleFate::kRunning;
        case ProcessState::Kind::kExited:
            return state.number == 0 ? ModuleFate::kHandedOver : ModuleFate::kFailed;
        case ProcessState::Kind::kSignalled:
            break;
    }
    return ModuleFate::kFailed;
}

std::string ModuleEndedText(std::string_view path, const ProcessState& state) {
    const std::string how =
        state.kind == ProcessState::Kind::kSignalled ? " by signal " : " with exit status ";
    return FillName(kModuleEnded, path) + how + std::to_string(state.number);
}

}  // namespace velmo
