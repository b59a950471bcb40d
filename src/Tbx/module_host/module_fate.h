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

// The error text of a module that failed, in the user's language: its executable's path and
// how it ended, with its exit status or signal (nothing when that is not known).
std::string ModuleEndedText(std::string_view path, const ProcessState& state);

}  // namespace velmo
