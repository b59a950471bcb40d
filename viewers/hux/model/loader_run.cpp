#include "loader_run.h"

#include <fcntl.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <new>
#include <string_view>

#include "answer_write.h"
#include "channel/fields.h"
#include "loader_process.h"
#include "loader_sandbox.h"
#include "model_wire.h"
#include "module_language.h"

namespace {

// Never above what the loader inherited: only a privileged process may raise a hard limit, and a
// user's own lower limit stands.
bool Limit(int resource, rlim_t soft, rlim_t hard) {
    rlimit inherited{};
    if (getrlimit(resource, &inherited) != 0) {
        return false;
    }
    const rlimit limit{std::min(soft, inherited.rlim_max), std::min(hard, inherited.rlim_max)};
    return setrlimit(resource, &limit) == 0;
}

// The answer gets a descriptor of its own, and standard output goes where standard error goes:
// a library that prints while importing cannot spoil the answer.
int TakeAnswerChannel() {
    const int answer = fcntl(STDOUT_FILENO, F_DUPFD_CLOEXEC, STDERR_FILENO + 1);
    if (answer >= 0) {
        dup2(STDERR_FILENO, STDOUT_FILENO);
    }
    return answer;
}

}  // namespace

namespace hux {

int RunLoader(int argc, char** argv, const std::function<void()>& lockedIn) {
    // An abandoned load dies with the thread that started it.
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    const bool image = argc == 5 && std::string_view(argv[3]) == kImageArgument;
    if (argc != 4 && !image) {
        std::fputs("usage: hux-loader MEMORY_BYTES CPU_SECONDS [--image] PATH\n", stderr);
        return 2;
    }
    const auto memory = velmo::ParseInt64(argv[1]);
    const auto cpu = velmo::ParseInt64(argv[2]);
    if (!memory || !cpu || *memory <= 0 || *cpu <= 0) {
        return 2;
    }
    // Its reasons in the user's language, chosen before the limits and the lock-in hold.
    velmo::ChooseModuleLanguage();
    // The soft CPU limit sends SIGXCPU; a loader that ignores it is killed a second later.
    const auto seconds = static_cast<rlim_t>(*cpu);
    if (!Limit(RLIMIT_CPU, seconds, seconds + 1) || !Limit(RLIMIT_CORE, 0, 0)) {
        return 2;
    }
#ifndef __SANITIZE_ADDRESS__
    // AddressSanitizer reserves terabytes of address space up front: a sanitised loader is
    // bounded in time only.
    if (!Limit(RLIMIT_AS, static_cast<rlim_t>(*memory), static_cast<rlim_t>(*memory))) {
        return 2;
    }
#endif
    const int answer = TakeAnswerChannel();
    if (answer < 0) {
        return 2;
    }
    const char* path = argv[argc - 1];
    LockIn(PlanFor(path));
    lockedIn();
    try {
        const LoadResult result = image ? LoadImageFile(path) : LoadModelFile(path);
        return WriteAnswer(answer, EncodeResult(result)) ? 0 : 1;
    } catch (const std::bad_alloc&) {
        _exit(kTooLargeExit);
    }
}

}  // namespace hux
