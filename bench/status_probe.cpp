// bench-status-probe: plays a module that reports its length to the toolbar and times how long
// each report waits in the mailbox before the toolbar takes it.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <thread>

#include "channel/mailbox_store.h"
#include "channel/messages.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr auto kCheckEvery = std::chrono::microseconds(200);
constexpr auto kGiveUp = std::chrono::seconds(2);
// The toolbar polls every 33 ms. Pauses spread evenly over exactly two periods put the reports
// at every phase of its timer alike, however the last report was taken.
constexpr int kPollPeriodUs = 33'000;
constexpr int kMinPauseUs = 10'000;
constexpr int kMaxPauseUs = kMinPauseUs + 2 * kPollPeriodUs;

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2 || std::atoi(argv[1]) <= 0) {
        std::fputs(
            "usage: bench-status-probe COUNT\n"
            "Writes COUNT length reports for Tbx, one at a time, into the mailbox of\n"
            "$XDG_CONFIG_HOME and prints, one line each, the microseconds from the write\n"
            "to the slot found empty (-1 when it was not taken within 2 s).\n",
            stderr);
        return 2;
    }
    const int count = std::atoi(argv[1]);
    velmo::MailboxStore store;
    store.Open();
    std::mt19937 random(20260101);
    std::uniform_int_distribution<int> pause(kMinPauseUs, kMaxPauseUs);
    for (int i = 1; i <= count; ++i) {
        std::this_thread::sleep_for(std::chrono::microseconds(pause(random)));
        const std::string report = velmo::LengthReport(i);
        const auto written = Clock::now();
        store.Write(report);
        long long waited = -1;
        while (Clock::now() - written < kGiveUp) {
            if (store.Read(report).empty()) {
                waited =
                    std::chrono::duration_cast<std::chrono::microseconds>(Clock::now() - written)
                        .count();
                break;
            }
            std::this_thread::sleep_for(kCheckEvery);
        }
        std::printf("%lld\n", waited);
        std::fflush(stdout);
        if (waited < 0) {
            store.Write("");
        }
    }
    return 0;
}
