// bench-command-probe: plays the toolbar sending a module one command at a time and times how
// long each command waits in the mailbox before the module takes it.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <thread>

#include "channel/mailbox_store.h"
#include "channel/slot_watch.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr auto kGiveUp = std::chrono::seconds(2);
// Pauses spread evenly over 20 ms meet a module that polls every 10 ms at every phase of its
// timer alike; a module woken by the slot does not care.
constexpr int kMinPauseUs = 5'000;
constexpr int kMaxPauseUs = kMinPauseUs + 20'000;

// Microseconds from the write to the slot found empty, or -1 when it was not taken in time.
long long TimeTake(velmo::MailboxStore& store, velmo::SlotWatch& watch,
                   const std::string& command) {
    watch.TakeNotices();
    const auto written = Clock::now();
    store.Write(command);
    while (true) {
        const auto waited = Clock::now() - written;
        if (store.Read(command).empty()) {
            return std::chrono::duration_cast<std::chrono::microseconds>(waited).count();
        }
        if (waited >= kGiveUp) {
            return -1;
        }
        watch.Wait(std::chrono::ceil<std::chrono::milliseconds>(kGiveUp - waited));
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3 || std::atoi(argv[1]) <= 0) {
        std::fputs(
            "usage: bench-command-probe COUNT COMMAND\n"
            "Writes COMMAND COUNT times, one at a time, into the mailbox of $XDG_CONFIG_HOME and\n"
            "prints, one line each, the microseconds from the write to the slot found empty\n"
            "(-1 when it was not taken within 2 s).\n",
            stderr);
        return 2;
    }
    const int count = std::atoi(argv[1]);
    const std::string command = argv[2];
    velmo::MailboxStore store;
    store.Open();
    velmo::SlotWatch watch(store);
    std::mt19937 random(20260102);
    std::uniform_int_distribution<int> pause(kMinPauseUs, kMaxPauseUs);
    for (int i = 0; i < count; ++i) {
        std::this_thread::sleep_for(std::chrono::microseconds(pause(random)));
        const long long waited = TimeTake(store, watch, command);
        std::printf("%lld\n", waited);
        std::fflush(stdout);
        if (waited < 0) {
            store.Write("");
        }
    }
    return 0;
}
