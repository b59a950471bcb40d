// The system's requests to end the program (SIGTERM, SIGINT, SIGHUP), turned into a descriptor
// that an event loop can watch.
#pragma once

namespace velmo {

// Catches the stop signals from now on. The descriptor turns readable once one has come; -1
// where the platform has no such signals.
int WatchStopSignals();

}  // namespace velmo
