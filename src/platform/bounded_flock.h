// An exclusive flock that waits in the kernel's queue, but no longer than a bound.
#pragma once

#include <chrono>

namespace velmo {

enum class FlockTaken { kYes, kBusy, kUnlockable };

// Locks fd exclusively. Another holder is waited for until the deadline, blocked in the kernel,
// so that the lock passes to this waiter as soon as it is let go, even when its holder takes it
// again at once; then kBusy. kUnlockable where the descriptor cannot be locked at all.
FlockTaken TakeFlockBefore(int fd, std::chrono::steady_clock::time_point deadline);

}  // namespace velmo
