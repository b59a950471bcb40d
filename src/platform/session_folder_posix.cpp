// The session folder on POSIX: every check made on a descriptor of the folder opened without
// following a link, and the lock an flock on a plain file of the user's own.
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <utility>

#include "platform/owned_descriptor.h"
#include "platform/session_folder.h"

namespace velmo {

namespace {

// Whether name in the folder is absent, or of the kind wanted and the user's own.
bool OwnOrAbsent(int folder, std::string_view name, mode_t kind) {
    struct stat info {};
    if (::fstatat(folder, std::string(name).c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0) {
        return errno == ENOENT;
    }
    return (info.st_mode & S_IFMT) == kind && info.st_uid == ::geteuid();
}

std::string CacheFolder() {
    if (const char* cache = std::getenv("XDG_CACHE_HOME"); cache != nullptr && *cache == '/') {
        return cache;
    }
    const char* home = std::getenv("HOME");
    return home != nullptr && *home == '/' ? std::string(home) + "/.cache" : std::string();
}

}  // namespace

std::string WhyUnfit(const std::string& folder) {
    const OwnedDescriptor opened(
        ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK));
    struct stat info {};
    if (opened.Get() < 0) {
        return errno == ELOOP    ? folder + " is a link"
               : errno == ENOENT ? folder + " does not exist"
                                 : folder + " is not a folder that can be opened";
    }
    if (::fstat(opened.Get(), &info) != 0 || !S_ISDIR(info.st_mode)) {
        return folder + " is not a folder";
    }
    if (info.st_uid != ::geteuid()) {
        return folder + " belongs to another user";
    }
    if ((info.st_mode & 077) != 0) {
        return folder + " is open to other users";
    }
    if (!OwnOrAbsent(opened.Get(), kSessionSocketName, S_IFSOCK) ||
        !OwnOrAbsent(opened.Get(), kSessionLockName, S_IFREG)) {
        return folder + " holds something else where the toolbar's socket or lock goes";
    }
    // The socket's whole path must fit into a socket address.
    if (folder.size() + 1 + kSessionSocketName.size() >= sizeof(sockaddr_un::sun_path)) {
        return folder + " is too long a path for a socket";
    }
    return {};
}

SessionFolder ChooseSessionFolder() {
    SessionFolder chosen;
    if (const char* runtime = std::getenv("XDG_RUNTIME_DIR"); runtime != nullptr && *runtime) {
        chosen.refused = WhyUnfit(runtime);
        if (chosen.refused.empty()) {
            chosen.path = runtime;
            return chosen;
        }
    }
    const std::string cache = CacheFolder();
    const std::string own = cache + "/velmo-session";
    std::string why = "no cache folder (HOME is not set)";
    if (!cache.empty()) {
        ::mkdir(cache.c_str(), 0700);
        ::mkdir(own.c_str(), 0700);
        why = WhyUnfit(own);
    }
    if (why.empty()) {
        chosen.path = own;
        if (!chosen.refused.empty()) {
            chosen.refused += "; the toolbar uses " + own + " instead";
        }
        return chosen;
    }
    chosen.refused = (chosen.refused.empty() ? std::string() : chosen.refused + ", and ") + why +
                     ": later starts cannot reach this toolbar";
    return chosen;
}

SessionLock TakeSessionLock(const std::string& folder) {
    SessionLock lock;
    const std::string path = folder + "/" + std::string(kSessionLockName);
    OwnedDescriptor fd(
        ::open(path.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK, 0600));
    struct stat info {};
    if (!fd.IsOpen() || ::fstat(fd.Get(), &info) != 0 || !S_ISREG(info.st_mode) ||
        info.st_uid != ::geteuid()) {
        return lock;
    }
    if (::flock(fd.Get(), LOCK_EX | LOCK_NB) == 0) {
        lock.outcome = SessionLock::Outcome::kTaken;
        lock.descriptor = std::move(fd);
        return lock;
    }
    lock.outcome = errno == EWOULDBLOCK ? SessionLock::Outcome::kHeld : lock.outcome;
    return lock;
}

}  // namespace velmo
