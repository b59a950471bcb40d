// How long a module process lives: no longer than the toolbar that started it.
#pragma once

namespace velmo {

// Asks the system to end this process with SIGTERM when the process that started it is gone
// (killed or crashed), so that no module plays on after its toolbar. With a starter named in
// kStarterVariable (platform/module_start.h) the module ends at once when its parent is no longer
// that process; without one (a module started by hand) the parent at the time of the call counts.
// Call first in main.
void EndWithStarter();

}  // namespace velmo
