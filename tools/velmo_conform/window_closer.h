// Closing a module's windows as the user's window manager does: WM_DELETE_WINDOW to each.
#pragma once

#include <sys/types.h>

namespace velmo::conform {

// Asks every shown top-level window of the process to close; how many were asked. None where
// there is no display to find them on.
int CloseWindowsOf(pid_t pid);

}  // namespace velmo::conform
