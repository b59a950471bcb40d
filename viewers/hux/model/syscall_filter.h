// A seccomp filter that refuses the system calls a reader of files never needs.
#pragma once

namespace hux {

// Whether this kernel filters system calls at all.
bool SyscallFilterAvailable();

// From now on sockets, program starts, new processes (threads still start), tracing and
// io_uring, which would go around the filter, fail with EPERM; for good, in every thread.
bool RefuseSocketsAndPrograms();

}  // namespace hux
