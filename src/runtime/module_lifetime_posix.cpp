#include <signal.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

#include "channel/fields.h"
#include "platform/module_start.h"
#include "runtime/module_lifetime.h"

#ifdef __linux__
#include <sys/prctl.h>
#endif

namespace velmo {

namespace {

// The process the toolbar named as this module's starter, or the parent of this moment.
pid_t Starter() {
    const char* named = std::getenv(std::string(kStarterVariable).c_str());
    if (named != nullptr) {
        if (const auto pid = ParseInt32(named); pid && *pid > 0) {
            return static_cast<pid_t>(*pid);
        }
    }
    return ::getppid();
}

}  // namespace

void EndWithStarter() {
#ifdef __linux__
    const pid_t starter = Starter();
    ::prctl(PR_SET_PDEATHSIG, SIGTERM);
    // The starter may have gone before the request was made, even before this process ran.
    if (::getppid() != starter) {
        ::raise(SIGTERM);
    }
#endif
}

}  // namespace velmo
