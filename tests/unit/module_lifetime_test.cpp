// A module ends when the toolbar that named itself its starter is not its parent, and lives on
// under the parent that started it, named or not.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>

#include "platform/module_start.h"
#include "runtime/module_lifetime.h"

namespace velmo {
namespace {

struct LifetimeCase {
    const char* what;
    // The starter named in the child's environment: the child's parent, another process, or none.
    enum class Named { kParent, kOther, kNone } named;
    bool ends;
};

// How a forked child that calls EndWithStarter ends: by SIGTERM, or with 0 when it lived on.
int EndOfChild(LifetimeCase::Named named) {
    const pid_t parent = ::getpid();
    const pid_t child = ::fork();
    if (child == 0) {
        const std::string name(kStarterVariable);
        if (named == LifetimeCase::Named::kParent) {
            ::setenv(name.c_str(), std::to_string(parent).c_str(), 1);
        } else if (named == LifetimeCase::Named::kOther) {
            // A toolbar that died before this module ran: its parent is now another process.
            ::setenv(name.c_str(), std::to_string(parent + 1).c_str(), 1);
        } else {
            ::unsetenv(name.c_str());
        }
        EndWithStarter();
        ::usleep(200000);
        ::_exit(0);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    return WIFSIGNALED(status) ? WTERMSIG(status) : 0;
}

TEST(ModuleLifetime, EndsOnlyWhenTheNamedStarterIsNotItsParent) {
    const LifetimeCase cases[] = {
        {"named parent", LifetimeCase::Named::kParent, false},
        {"starter gone before the first look", LifetimeCase::Named::kOther, true},
        {"started by hand", LifetimeCase::Named::kNone, false},
    };
    for (const LifetimeCase& lifetime : cases) {
        EXPECT_EQ(EndOfChild(lifetime.named), lifetime.ends ? SIGTERM : 0) << lifetime.what;
    }
}

}  // namespace
}  // namespace velmo
