#include "regular_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "platform/owned_descriptor.h"

namespace hux {
namespace {

FileRefusal SystemRefusal(const std::string& what) {
    return FileRefusal{what + ": " + std::strerror(errno)};
}

FileRefusal TooLarge(std::size_t cap) {
    return FileRefusal{"larger than the limit of " + std::to_string(cap) + " bytes"};
}

}  // namespace

std::variant<FileBytes, FileRefusal> ReadRegularFile(const std::string& path, std::size_t cap) {
    const velmo::OwnedDescriptor file(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
    if (file.Get() < 0)
        return SystemRefusal("cannot open");
    struct stat status {};
    if (::fstat(file.Get(), &status) != 0)
        return SystemRefusal("cannot examine");
    if (!S_ISREG(status.st_mode))
        return FileRefusal{"not a regular file"};
    if (static_cast<unsigned long long>(status.st_size) > cap)
        return TooLarge(cap);
    FileBytes result;
    result.bytes.resize(static_cast<std::size_t>(status.st_size) + 1);
    std::size_t filled = 0;
    while (filled < result.bytes.size()) {
        const ssize_t got =
            ::read(file.Get(), result.bytes.data() + filled, result.bytes.size() - filled);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            return SystemRefusal("cannot read");
        if (got == 0)
            break;
        filled += static_cast<std::size_t>(got);
        if (filled == result.bytes.size() && filled <= cap)
            result.bytes.resize(std::min(cap + 1, filled * 2));
    }
    if (filled > cap)
        return TooLarge(cap);
    result.bytes.resize(filled);
    return result;
}

}  // namespace hux
