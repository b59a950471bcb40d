#include "regular_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace hux {

namespace {

class Descriptor {
  public:
    explicit Descriptor(int fd) : fd_(fd) {}
    ~Descriptor() {
        if (fd_ >= 0) {
            close(fd_);
        }
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int get() const { return fd_; }

  private:
    int fd_;
};

}  // namespace

std::variant<FileBytes, FileRefusal> ReadRegularFile(const std::string& path, std::size_t cap) {
    const Descriptor file(open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
    if (file.get() < 0) {
        return FileRefusal{std::strerror(errno)};
    }
    struct stat status {};
    if (fstat(file.get(), &status) != 0 || !S_ISREG(status.st_mode)) {
        return FileRefusal{"not a regular file"};
    }
    if (static_cast<std::uintmax_t>(status.st_size) > cap) {
        return FileRefusal{"larger than " + std::to_string(cap) + " bytes"};
    }
    // The file may grow while it is read: room for one byte more than it had tells, and the
    // room grows up to one byte past the cap.
    FileBytes read;
    read.bytes.resize(static_cast<std::size_t>(status.st_size) + 1);
    std::size_t done = 0;
    while (done <= cap) {
        if (done == read.bytes.size()) {
            read.bytes.resize(std::min(read.bytes.size() * 2, cap + 1));
        }
        const ssize_t got = ::read(file.get(), read.bytes.data() + done, read.bytes.size() - done);
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got < 0) {
            return FileRefusal{std::strerror(errno)};
        }
        if (got == 0) {
            break;
        }
        done += static_cast<std::size_t>(got);
    }
    if (done > cap) {
        return FileRefusal{"larger than " + std::to_string(cap) + " bytes"};
    }
    read.bytes.resize(done);
    return read;
}

}  // namespace hux
