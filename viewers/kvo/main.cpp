// Kvo, the media player module: plays what the toolbar's mailbox commands ask for.
#include <poll.h>
#include <signal.h>

#include <algorithm>
#include <csignal>
#include <exception>
#include <iostream>
#include <variant>

#include "channel/mailbox_store.h"
#include "channel/messages.h"
#include "channel/module_lifetime.h"
#include "channel/module_link.h"
#include "channel/slot_watch.h"
#include "command.h"
#include "playback.h"
#include "wakeup.h"

namespace {

using std::chrono::milliseconds;

volatile std::sig_atomic_t g_quit = 0;
const kvo::Wakeup* g_wakeup = nullptr;

void RequestQuit(int) {
    g_quit = 1;
    // Any thread may take the signal; the main loop learns of it through its wake-up.
    g_wakeup->Notify();
}

void CatchQuitSignals() {
    struct sigaction action {};
    action.sa_handler = RequestQuit;
    // libmpv's threads need interrupted system calls restarted.
    action.sa_flags = SA_RESTART;
    sigemptyset(&action.sa_mask);
    sigaction(SIGTERM, &action, nullptr);
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGHUP, &action, nullptr);
}

// The sooner of two waits, where nothing is no limit.
std::optional<milliseconds> Sooner(std::optional<milliseconds> a, std::optional<milliseconds> b) {
    if (!a || !b) {
        return a ? a : b;
    }
    return std::min(*a, *b);
}

// Sleeps until the slot may have changed, a player or a signal wants the loop, or timeout.
void Wait(const velmo::SlotWatch& watch, const kvo::Wakeup& wakeup,
          std::optional<milliseconds> timeout) {
    timeout = Sooner(timeout, watch.LookEvery());
    pollfd waiting[] = {{wakeup.Descriptor(), POLLIN, 0}, {watch.Descriptor(), POLLIN, 0}};
    const nfds_t count = watch.Descriptor() >= 0 ? 2 : 1;
    ::poll(waiting, count,
           timeout ? static_cast<int>(std::max<long long>(timeout->count(), 0)) : -1);
    wakeup.Clear();
}

// Takes the player's commands until the slot holds none; false once the release came.
bool TakeCommands(velmo::ModuleLink& link, kvo::Playback& playback) {
    while (const auto taken = link.Poll()) {
        const auto command = kvo::ReadCommand(taken->fields);
        if (!command) {
            continue;
        }
        if (std::holds_alternative<velmo::FreeWindow>(*command)) {
            return false;  // the player's window goes with it
        }
        playback.Apply(*command);
    }
    return true;
}

void Run(const kvo::Wakeup& wakeup) {
    velmo::MailboxStore store;
    store.Open();
    velmo::ModuleLink link(store, std::string(velmo::kTagPlayer), "Kvo");
    velmo::SlotWatch watch(store);
    kvo::Playback playback(link.Reports(), wakeup);

    bool slotChanged = true;
    while (g_quit == 0) {
        playback.HandleEvents();
        if (playback.Ended()) {
            return;
        }
        const auto nextPosition = playback.ReportPosition(kvo::Playback::Clock::now());
        // Waiting reports go out as soon as the slot is empty, which only a look can tell.
        if ((slotChanged || !link.Reports().Empty()) && !TakeCommands(link, playback)) {
            return;
        }
        Wait(watch, wakeup, nextPosition);
        slotChanged = watch.Drain();
    }
    // Ended by a signal (the toolbar that started it is gone, say): a release that is already
    // in the slot is still taken, so that the slot is left free.
    TakeCommands(link, playback);
}

}  // namespace

int main() {
    try {
        static const kvo::Wakeup wakeup;
        g_wakeup = &wakeup;
        CatchQuitSignals();
        velmo::EndWithStarter();
        Run(wakeup);
    } catch (const std::exception& error) {
        std::cerr << "Kvo: " << error.what() << '\n';
        return 1;
    }
    return 0;
}
