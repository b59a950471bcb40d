#include "player_loop.h"

#include <variant>

#include "channel/messages.h"
#include "command.h"

namespace kvo {

PlayerLoop::PlayerLoop(velmo::MailboxStore& store, VideoWindowSource& windows)
    : loop_(store, std::string(velmo::kTagPlayer), "Kvo"),
      playback_(loop_.Reports(), wakeup_, windows),
      driver_(loop_) {
    loop_.EndOnStopSignals();
    loop_.OnCommand([this](const velmo::TakenMessage& taken) { Take(taken); });
    loop_.AddWakeSource(wakeup_.Descriptor(), [this] {
        wakeup_.Clear();
        playback_.HandleEvents();
        if (playback_.Ended()) {
            loop_.End();
        }
    });
    loop_.SetTicker([this](velmo::ModuleLoop::Clock::time_point now)
                        -> std::optional<velmo::ModuleLoop::Clock::time_point> {
        if (const auto wait = playback_.ReportPosition(now)) {
            return now + *wait;
        }
        return std::nullopt;
    });
    connect(&driver_, &velmo::QtModuleLoop::ended, this, &PlayerLoop::ended);
}

void PlayerLoop::Take(const velmo::TakenMessage& taken) {
    const auto command = ReadCommand(taken.fields);
    if (!command) {
        return;
    }
    if (std::holds_alternative<velmo::FreeWindow>(*command)) {
        loop_.End();  // the player's window goes with it
        return;
    }
    playback_.Apply(*command);
}

}  // namespace kvo
