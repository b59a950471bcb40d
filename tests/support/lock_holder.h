// Another process that keeps the writers' lock: a module stopped inside its write, or one of
// another maker that keeps the lock file.
#pragma once

#include <fcntl.h>
#include <sys/file.h>
#include <sys/types.h>
#include <unistd.h>

#include <filesystem>

namespace velmo::test {

// A child process that holds an exclusive flock on path until it is killed; -1 when it could
// not take it.
inline pid_t HoldLock(const std::filesystem::path& path) {
    int ready[2];
    if (::pipe(ready) != 0) {
        return -1;
    }
    const pid_t holder = ::fork();
    if (holder == 0) {
        const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
        if (fd < 0 || ::flock(fd, LOCK_EX) != 0 || ::write(ready[1], "x", 1) != 1) {
            ::_exit(1);
        }
        ::pause();
        ::_exit(0);
    }
    ::close(ready[1]);
    char byte = 0;
    const bool holding = holder > 0 && ::read(ready[0], &byte, 1) == 1;
    ::close(ready[0]);
    return holding ? holder : -1;
}

}  // namespace velmo::test
