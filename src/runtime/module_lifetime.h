// How long a module process lives: no longer than the toolbar that started it.
#pragma once

namespace velmo {

// Asks the system to end this process with SIGTERM when the process that started it is gone
// (killed or crashed), so that no module plays on after its toolbar. Call once at start.
void EndWithStarter();

}  // namespace velmo
