// What the state of a started module process says of the module, and the text that explains a
// module that failed.
#pragma once

#include <string>
#include <string_view>

#include "platform/module_start.h"

namespace velmo {

// A process that exited with status 0 may have been a launcher that handed the file to another
// process, which runs on; only a signal or another status proves a failure.
enum class ModuleFate { kRunning, kHandedOver, kFailed };

ModuleFate FateOf(const ProcessState& state);

// The error text of a module that failed; %s is its executable's path.
inline constexpr std::string_view kModuleEnded = "The module '%s' ended unexpectedly";

// kModuleEnded for path, with how it ended: "exit status N" or "signal N".
std::string ModuleEndedText(std::string_view path, const ProcessState& state);

}  // namespace velmo
