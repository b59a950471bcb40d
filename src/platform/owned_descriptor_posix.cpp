#include "platform/owned_descriptor.h"

#include <fcntl.h>
#include <unistd.h>

namespace velmo {

void OwnedDescriptor::Reset(int fd) {
    if (fd_ >= 0) {
        ::close(fd_);
    }
    fd_ = fd;
}

OwnedPipe OpenPipe(int flags) {
    int ends[2] = {-1, -1};
    if (::pipe2(ends, flags) != 0) {
        return {};
    }
    return {OwnedDescriptor(ends[0]), OwnedDescriptor(ends[1])};
}

}  // namespace velmo
