// A file descriptor with one owner that closes it: the one such type of the POSIX code.
#pragma once

namespace velmo {

class OwnedDescriptor {
  public:
    OwnedDescriptor() = default;
    // Takes fd over; a negative fd owns nothing.
    explicit OwnedDescriptor(int fd) : fd_(fd) {}
    ~OwnedDescriptor() { Reset(); }
    OwnedDescriptor(OwnedDescriptor&& other) noexcept : fd_(other.Release()) {}
    OwnedDescriptor& operator=(OwnedDescriptor&& other) noexcept {
        if (this != &other) {
            Reset(other.Release());
        }
        return *this;
    }
    OwnedDescriptor(const OwnedDescriptor&) = delete;
    OwnedDescriptor& operator=(const OwnedDescriptor&) = delete;

    int Get() const { return fd_; }
    bool IsOpen() const { return fd_ >= 0; }
    // Gives the descriptor up without closing it.
    int Release() {
        const int fd = fd_;
        fd_ = -1;
        return fd;
    }
    // Closes what it holds, then owns fd.
    void Reset(int fd = -1);

  private:
    int fd_ = -1;
};

// The two ends of a pipe.
struct OwnedPipe {
    OwnedDescriptor read;
    OwnedDescriptor write;
};

// A pipe opened with flags (O_CLOEXEC, O_NONBLOCK); both ends stay closed where the system
// refuses one.
OwnedPipe OpenPipe(int flags);

}  // namespace velmo
