// File permissions that bite even for a test run as root: while in scope, the calling thread
// gives up the capabilities that let root read, write and search past a file's mode bits.
#pragma once

#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace velmo::test {

class ModeBitsApply {
  public:
    ModeBitsApply() {
        header_.version = _LINUX_CAPABILITY_VERSION_3;
        header_.pid = 0;  // this thread only: the toolbar's user-interface thread
        if (::syscall(SYS_capget, &header_, saved_) != 0) {
            return;
        }
        __user_cap_data_struct reduced[2] = {saved_[0], saved_[1]};
        reduced[0].effective &= ~(1u << CAP_DAC_OVERRIDE | 1u << CAP_DAC_READ_SEARCH);
        dropped_ = ::syscall(SYS_capset, &header_, reduced) == 0;
    }
    ~ModeBitsApply() {
        if (dropped_) {
            ::syscall(SYS_capset, &header_, saved_);
        }
    }
    ModeBitsApply(const ModeBitsApply&) = delete;
    ModeBitsApply& operator=(const ModeBitsApply&) = delete;

  private:
    __user_cap_header_struct header_{};
    __user_cap_data_struct saved_[2]{};
    bool dropped_ = false;
};

}  // namespace velmo::test
