// What the state of a started module process says of the module, and the text that explains a
// module that failed.
#pragma once

#include <QString>
#include <string>
#include <string_view>

#include "platform/module_start.h"

namespace velmo {

// A process that exited with status 0 may have been a launcher that handed the file to another
// process, which runs on; only a signal or another status proves a failure.
enum class ModuleFate { kRunning, kHandedOver, kFailed };

ModuleFate FateOf(const ProcessState& state);

// How a process that failed ended, in plain words with the number in brackets: stopped with an
// error (its exit status), or crashed (the signal and what the system calls it); only that it
// ended unexpectedly when how is not known.
QString HowProcessEnded(const ProcessState& state);

// The error text of a module that failed: its executable's path and how it ended.
QString ModuleEndedText(std::string_view path, const ProcessState& state);

}  // namespace velmo
