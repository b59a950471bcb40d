// Stop signals on Windows: none reach a windowed program this way; its end comes as a window
// message.
#include "runtime/stop_signals.h"

namespace velmo {

int WatchStopSignals() {
    return -1;
}

}  // namespace velmo
