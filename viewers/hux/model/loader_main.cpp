// hux-loader MEMORY_BYTES CPU_SECONDS [--image] PATH: reads one model (or, with --image, one
// image) under those limits and writes the result to standard output; the 3D module starts it
// for every open and for every texture the dialog names.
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

int main(int argc, char** argv) {
    // An abandoned load dies with the thread that started it.
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    const bool image = argc == 5 && std::string_view(argv[3]) == hux::kImageArgument;
    if (argc != 4 && !image) {
        std::fputs("usage: hux-loader MEMORY_BYTES CPU_SECONDS [--image] PATH\n", stderr);
        return 2;
    }
    const auto memory = velmo::ParseInt64(argv[1]);
    const auto cpu = velmo::ParseInt64(argv[2]);
    if (!memory || !cpu || *memory <= 0 || *cpu <= 0) {
        return 2;
    }
    // Its reasons in the user's language, chosen before the memory limit holds.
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
    try {
        const char* path = argv[argc - 1];
        const hux::LoadResult result = image ? hux::LoadImageFile(path) : hux::LoadModelFile(path);
        return hux::WriteAnswer(answer, hux::EncodeResult(result)) ? 0 : 1;
    } catch (const std::bad_alloc&) {
        _exit(hux::kTooLargeExit);
    }
}
