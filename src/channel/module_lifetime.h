// How long a module process lives: no longer than the toolbar that started it.
#pragma once

#include <string_view>

namespace velmo {

// The environment variable in which a toolbar names itself (its process id) to every module it
// starts, so that a module whose toolbar died before the module first looked still knows.
inline constexpr std::string_view kStarterVariable = "VELMO_STARTER";

// Asks the system to end this process with SIGTERM when the process that started it is gone
// (killed or crashed), so that no module plays on after its toolbar. With a starter named in
// kStarterVariable the module ends at once when its parent is no longer that process; without
// one (a module started by hand) the parent at the time of the call counts. Call first in main.
void EndWithStarter();

}  // namespace velmo
