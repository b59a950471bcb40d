#include "window_closer.h"

namespace velmo::conform {

// The kit closes no window on Windows: the close row is skipped there.
int CloseWindowsOf(pid_t) {
    return 0;
}

}  // namespace velmo::conform
