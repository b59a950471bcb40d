#include "regular_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "module_language.h"
#include "platform/owned_descriptor.h"

namespace hux {
namespace {

FileRefusal SystemRefusal(const std::string& what) {
    return FileRefusal{what + ": " + velmo::SystemErrorText(errno)};
}

FileRefusal TooLarge(std::size_t cap) {
    return FileRefusal{
        velmo::Filled(velmo::Counted(cap, velmo::ModuleText("больше предела в %1 байт"),
                                     velmo::ModuleText("больше предела в %1 байта"),
                                     velmo::ModuleText("больше предела в %1 байт")),
                      std::to_string(cap))};
}

}  // namespace

std::variant<FileBytes, FileRefusal> ReadRegularFile(const std::string& path, std::size_t cap) {
    const velmo::OwnedDescriptor file(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
    if (file.Get() < 0) {
        return SystemRefusal(velmo::ModuleText("не открывается"));
    }
    struct stat status {};
    if (::fstat(file.Get(), &status) != 0) {
        return SystemRefusal(velmo::ModuleText("не удаётся узнать, что это за файл"));
    }
    if (!S_ISREG(status.st_mode)) {
        return FileRefusal{velmo::ModuleText("это не обычный файл")};
    }
    if (static_cast<unsigned long long>(status.st_size) > cap) {
        return TooLarge(cap);
    }
    FileBytes result;
    result.bytes.resize(static_cast<std::size_t>(status.st_size) + 1);
    std::size_t filled = 0;
    while (filled < result.bytes.size()) {
        const ssize_t got =
            ::read(file.Get(), result.bytes.data() + filled, result.bytes.size() - filled);
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got < 0) {
            return SystemRefusal(velmo::ModuleText("не читается"));
        }
        if (got == 0) {
            break;
        }
        filled += static_cast<std::size_t>(got);
        if (filled == result.bytes.size() && filled <= cap) {
            result.bytes.resize(std::min(cap + 1, filled * 2));
        }
    }
    if (filled > cap) {
        return TooLarge(cap);
    }
    result.bytes.resize(filled);
    return result;
}

}  // namespace hux
