#include "syscall_filter.h"

#include <sched.h>
#include <seccomp.h>
#include <sys/prctl.h>

#include <cerrno>
#include <initializer_list>

namespace hux {

namespace {

class OwnedFilter {
  public:
    OwnedFilter() : context_(seccomp_init(SCMP_ACT_ALLOW)) {}
    ~OwnedFilter() { seccomp_release(context_); }
    OwnedFilter(const OwnedFilter&) = delete;
    OwnedFilter& operator=(const OwnedFilter&) = delete;
    scmp_filter_ctx Get() const { return context_; }

  private:
    scmp_filter_ctx context_;
};

bool Refuse(scmp_filter_ctx filter, std::initializer_list<int> calls) {
    for (const int call : calls) {
        if (seccomp_rule_add(filter, SCMP_ACT_ERRNO(EPERM), call, 0) != 0) {
            return false;
        }
    }
    return true;
}

}  // namespace

bool SyscallFilterAvailable() {
    return prctl(PR_GET_SECCOMP, 0, 0, 0, 0) >= 0;
}

bool RefuseSocketsAndPrograms() {
    const OwnedFilter filter;
    if (filter.Get() == nullptr) {
        return false;
    }
    bool made = Refuse(filter.Get(), {SCMP_SYS(socket), SCMP_SYS(socketpair), SCMP_SYS(execve),
                                      SCMP_SYS(execveat), SCMP_SYS(fork), SCMP_SYS(vfork),
                                      SCMP_SYS(io_uring_setup), SCMP_SYS(process_vm_writev)});
#ifndef __SANITIZE_ADDRESS__
    // LeakSanitizer stops the world at exit from a traced clone of its own: a sanitised loader
    // may clone and trace, and is bounded by the other refusals.
    // A clone whose flags lack CLONE_THREAD makes a new process.
    const scmp_arg_cmp newProcess{
        .arg = 0, .op = SCMP_CMP_MASKED_EQ, .datum_a = CLONE_THREAD, .datum_b = 0};
    made =
        made && Refuse(filter.Get(), {SCMP_SYS(ptrace)}) &&
        seccomp_rule_add(filter.Get(), SCMP_ACT_ERRNO(EPERM), SCMP_SYS(clone), 1, newProcess) == 0;
#endif
    // clone3 passes its flags in memory, out of the filter's sight; told it does not exist,
    // the C library starts threads through clone instead.
    made = made && seccomp_rule_add(filter.Get(), SCMP_ACT_ERRNO(ENOSYS), SCMP_SYS(clone3), 0) == 0;
    return made && seccomp_load(filter.Get()) == 0;
}

}  // namespace hux
