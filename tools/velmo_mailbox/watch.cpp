#include "watch.h"

#include <signal.h>
#include <time.h>

#include <cstdio>
#include <optional>
#include <string>
#include <string_view>

#include "base/error.h"

namespace velmo {

namespace {

constexpr long kPollNanoseconds = 5'000'000;

volatile sig_atomic_t interrupted = 0;

void OnInterrupt(int) {
    interrupted = 1;
}

void CatchInterrupts() {
    struct sigaction action {};
    action.sa_handler = OnInterrupt;
    sigemptyset(&action.sa_mask);
    // No SA_RESTART: the sleep between polls must end as soon as the user interrupts.
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGTERM, &action, nullptr);
}

std::string LocalTimestamp() {
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    tm local{};
    localtime_r(&now.tv_sec, &local);
    char text[32];
    std::snprintf(text, sizeof text, "%02d:%02d:%02d.%03ld", local.tm_hour, local.tm_min,
                  local.tm_sec, now.tv_nsec / 1'000'000);
    return text;
}

// What one poll saw: the value, or the store's error text.
struct Observation {
    std::string text;
    bool failed = false;
    bool operator==(const Observation&) const = default;
};

Observation Observe(const MailboxStore& store) {
    try {
        return {store.Read(kNoValue), false};
    } catch (const Error& error) {
        return {error.what(), true};
    }
}

void Print(const Observation& seen) {
    if (seen.failed) {
        std::fprintf(stderr, "velmo-mailbox: %s\n", seen.text.c_str());
        return;
    }
    const std::string shown = seen.text == kNoValue ? "(missing)"
                              : seen.text.empty()   ? "(empty)"
                                                    : seen.text;
    std::printf("%s %s\n", LocalTimestamp().c_str(), shown.c_str());
    std::fflush(stdout);
}

}  // namespace

int WatchMailbox(const MailboxStore& store) {
    CatchInterrupts();
    std::optional<Observation> last;
    while (interrupted == 0) {
        Observation seen = Observe(store);
        if (seen != last) {
            Print(seen);
            last = std::move(seen);
        }
        const timespec pause{0, kPollNanoseconds};
        nanosleep(&pause, nullptr);
    }
    return 0;
}

}  // namespace velmo
