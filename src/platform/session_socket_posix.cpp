#include "platform/session_socket.h"

#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <thread>

namespace velmo {

namespace {

// Connections a listener queues before it takes them; further ones wait in connect.
constexpr int kBacklog = 50;
// A later start whose connect found the queue full looks again this often.
constexpr auto kConnectAgain = std::chrono::milliseconds(5);

// A new stream socket and the address of path; closed when path does not fit an address.
OwnedDescriptor SocketFor(const std::string& path, sockaddr_un& address) {
    address = {};
    address.sun_family = AF_UNIX;
    if (path.empty() || path.size() >= sizeof(address.sun_path)) {
        return {};
    }
    std::memcpy(address.sun_path, path.data(), path.size());
    return OwnedDescriptor(::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0));
}

int MsLeft(SocketDeadline deadline) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        deadline - SocketDeadline::clock::now());
    return left.count() > 0 ? int(left.count()) : 0;
}

// Waits for events on fd before deadline; false when the deadline passed first.
bool WaitFor(int fd, short events, SocketDeadline deadline) {
    for (;;) {
        pollfd entry{fd, events, 0};
        const int ready = ::poll(&entry, 1, MsLeft(deadline));
        if (ready > 0) {
            return true;
        }
        if (ready == 0 || errno != EINTR) {
            return false;
        }
    }
}

}  // namespace

OwnedDescriptor ListenAt(const std::string& path) {
    sockaddr_un address;
    OwnedDescriptor listener = SocketFor(path, address);
    if (!listener.IsOpen()) {
        return {};
    }
    ::unlink(path.c_str());
    if (::bind(listener.Get(), reinterpret_cast<const sockaddr*>(&address), sizeof(address)) != 0 ||
        ::chmod(path.c_str(), S_IRUSR | S_IWUSR) != 0 || ::listen(listener.Get(), kBacklog) != 0) {
        return {};
    }
    return listener;
}

Accepted AcceptNext(int listener) {
    for (;;) {
        const int fd = ::accept4(listener, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
        if (fd >= 0) {
            return {OwnedDescriptor(fd), false};
        }
        if (errno == EINTR || errno == ECONNABORTED) {
            continue;
        }
        return {OwnedDescriptor(), errno != EAGAIN && errno != EWOULDBLOCK};
    }
}

OwnedDescriptor ConnectTo(const std::string& path, SocketDeadline deadline) {
    sockaddr_un address;
    OwnedDescriptor socket = SocketFor(path, address);
    if (!socket.IsOpen()) {
        return {};
    }
    for (;;) {
        if (::connect(socket.Get(), reinterpret_cast<const sockaddr*>(&address), sizeof(address)) ==
            0) {
            return socket;
        }
        // A local socket connects at once or finds the listener's queue full.
        if (errno != EAGAIN && errno != EINTR) {
            return {};
        }
        if (SocketDeadline::clock::now() >= deadline) {
            return {};
        }
        std::this_thread::sleep_for(kConnectAgain);
    }
}

bool SendAll(int fd, std::string_view bytes, SocketDeadline deadline) {
    while (!bytes.empty()) {
        const ssize_t sent = ::send(fd, bytes.data(), bytes.size(), MSG_NOSIGNAL);
        if (sent > 0) {
            bytes.remove_prefix(std::size_t(sent));
            continue;
        }
        if (sent < 0 && errno == EINTR) {
            continue;
        }
        if (sent < 0 && (errno == EAGAIN || errno == EWOULDBLOCK) &&
            WaitFor(fd, POLLOUT, deadline)) {
            continue;
        }
        return false;
    }
    return true;
}

Received ReceiveSome(int fd, char* buffer, std::size_t capacity) {
    for (;;) {
        const ssize_t got = ::recv(fd, buffer, capacity, 0);
        if (got > 0) {
            return {Received::Outcome::kBytes, std::size_t(got)};
        }
        if (got == 0) {
            return {Received::Outcome::kEnd, 0};
        }
        if (errno == EINTR) {
            continue;
        }
        return {errno == EAGAIN || errno == EWOULDBLOCK ? Received::Outcome::kNothingYet
                                                        : Received::Outcome::kFailed,
                0};
    }
}

bool WaitReadable(int fd, SocketDeadline deadline) {
    return WaitFor(fd, POLLIN, deadline);
}

}  // namespace velmo
