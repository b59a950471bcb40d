// The single-instance service's local stream socket in plain system calls: the listening end,
// the connections it takes and a later start's connection, every descriptor non-blocking and
// closed on exec.
#pragma once

#include <chrono>
#include <cstddef>
#include <string>
#include <string_view>

#include "platform/owned_descriptor.h"

namespace velmo {

using SocketDeadline = std::chrono::steady_clock::time_point;

// A socket listening at path, open to its owner only; whatever was at path before is removed
// (a socket left by a toolbar that was killed). Closed when the system refuses.
OwnedDescriptor ListenAt(const std::string& path);

struct Accepted {
    OwnedDescriptor connection;   // open: a connection taken
    bool listenerFailed = false;  // the listening socket failed (out of descriptors, say)
};

// The next connection waiting on listener; neither open nor failed when none waits.
Accepted AcceptNext(int listener);

// A connection to the socket at path made before deadline; closed when nobody listens there.
OwnedDescriptor ConnectTo(const std::string& path, SocketDeadline deadline);

// Sends the whole of bytes before deadline; false when the peer or the deadline cut it short.
bool SendAll(int fd, std::string_view bytes, SocketDeadline deadline);

// What one read of a connection gave.
struct Received {
    enum class Outcome { kBytes, kNothingYet, kEnd, kFailed };
    Outcome outcome = Outcome::kFailed;
    std::size_t size = 0;  // kBytes: how many
};

// Reads what has arrived into buffer, without waiting.
Received ReceiveSome(int fd, char* buffer, std::size_t capacity);

// Waits until fd has something to read, or its peer ended, before deadline.
bool WaitReadable(int fd, SocketDeadline deadline);

}  // namespace velmo
