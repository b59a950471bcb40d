#include <signal.h>
#include <unistd.h>

#include "runtime/module_lifetime.h"

#ifdef __linux__
#include <sys/prctl.h>
#endif

namespace velmo {

void EndWithStarter() {
#ifdef __linux__
    const pid_t starter = ::getppid();
    ::prctl(PR_SET_PDEATHSIG, SIGTERM);
    // The starter may have gone before the request was made.
    if (::getppid() != starter) {
        ::raise(SIGTERM);
    }
#endif
}

}  // namespace velmo
