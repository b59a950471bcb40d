// Kvo, the media player module: plays what the toolbar's mailbox commands ask for.
#include <exception>
#include <iostream>
#include <variant>

#include "channel/mailbox_store.h"
#include "channel/messages.h"
#include "channel/module_loop.h"
#include "command.h"
#include "playback.h"
#include "wakeup.h"

namespace {

void Run() {
    velmo::MailboxStore store;
    store.Open();
    velmo::ModuleLoop loop(store, std::string(velmo::kTagPlayer), "Kvo");
    // Before the player starts, which takes a while: a stop meanwhile still frees the slot.
    loop.EndOnStopSignals();
    // Players' threads wake the loop through it.
    const kvo::Wakeup wakeup;
    kvo::Playback playback(loop.Reports(), wakeup);

    loop.OnCommand([&](const velmo::TakenMessage& taken) {
        const auto command = kvo::ReadCommand(taken.fields);
        if (!command) {
            return;
        }
        if (std::holds_alternative<velmo::FreeWindow>(*command)) {
            loop.End();  // the player's window goes with it
            return;
        }
        playback.Apply(*command);
    });
    loop.AddWakeSource(wakeup.Descriptor(), [&] {
        wakeup.Clear();
        playback.HandleEvents();
        if (playback.Ended()) {
            loop.End();
        }
    });
    loop.SetTicker([&](velmo::ModuleLoop::Clock::time_point now)
                       -> std::optional<velmo::ModuleLoop::Clock::time_point> {
        if (const auto wait = playback.ReportPosition(now)) {
            return now + *wait;
        }
        return std::nullopt;
    });
    loop.Run();
}

}  // namespace

int main() {
    try {
        Run();
    } catch (const std::exception& error) {
        std::cerr << "Kvo: " << error.what() << '\n';
        return 1;
    }
    return 0;
}
