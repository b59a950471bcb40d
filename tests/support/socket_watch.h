// A Unix socket where a sound server would listen, that counts who connects and answers no one:
// shows when a client tries to reach the server, with no server running.
#pragma once

#include <poll.h>
#include <stdlib.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <string>

namespace velmo::support {

class SocketWatch {
  public:
    SocketWatch() {
        char pattern[] = "/tmp/velmo-watch-XXXXXX";
        if (::mkdtemp(pattern) == nullptr) {
            return;
        }
        folder_ = pattern;
        listener_ = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        std::strncpy(address.sun_path, Path().c_str(), sizeof address.sun_path - 1);
        if (::bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
            ::listen(listener_, 16) != 0) {
            ::close(listener_);
            listener_ = -1;
        }
    }

    ~SocketWatch() {
        if (listener_ >= 0) {
            ::close(listener_);
        }
        std::error_code ignored;
        std::filesystem::remove_all(folder_, ignored);
    }

    SocketWatch(const SocketWatch&) = delete;
    SocketWatch& operator=(const SocketWatch&) = delete;

    bool Listening() const { return listener_ >= 0; }

    // "unix:<path>", for PULSE_SERVER.
    std::string Address() const { return "unix:" + Path(); }

    // Takes every connection that is waiting or arrives within wait, closing each at once (the
    // client sees a server that hung up), and says how many there were.
    int Connections(std::chrono::milliseconds wait) {
        int count = 0;
        const auto deadline = std::chrono::steady_clock::now() + wait;
        for (;;) {
            const int client = ::accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
            if (client >= 0) {
                ::close(client);
                ++count;
                continue;
            }
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                deadline - std::chrono::steady_clock::now());
            if (left.count() <= 0) {
                return count;
            }
            pollfd entry{listener_, POLLIN, 0};
            ::poll(&entry, 1, static_cast<int>(left.count()));
        }
    }

  private:
    std::string Path() const { return folder_ + "/native"; }

    std::string folder_;
    int listener_ = -1;
};

}  // namespace velmo::support
