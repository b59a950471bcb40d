#include "player_loop.h"

#include <chrono>
#include <variant>

#include "channel/messages.h"
#include "command.h"
#include "platform/stop_signals.h"

namespace kvo {

PlayerLoop::PlayerLoop(velmo::MailboxStore& store, VideoWindowSource& windows)
    : link_(store, std::string(velmo::kTagPlayer), "Kvo"),
      watch_(store),
      playback_(link_.Reports(), wakeup_, windows),
      slotChanged_(watch_.Descriptor(), QSocketNotifier::Read),
      woken_(wakeup_.Descriptor(), QSocketNotifier::Read),
      stopSignal_(velmo::WatchStopSignals(), QSocketNotifier::Read) {
    slotChanged_.setEnabled(watch_.Descriptor() >= 0);
    stopSignal_.setEnabled(stopSignal_.socket() >= 0);
    connect(&slotChanged_, &QSocketNotifier::activated, this, [this] { Step(watch_.Drain()); });
    connect(&woken_, &QSocketNotifier::activated, this, [this] {
        wakeup_.Clear();
        Step(false);
    });
    connect(&stopSignal_, &QSocketNotifier::activated, this, &PlayerLoop::Stopped);
    if (const auto every = watch_.LookEvery()) {
        lookAgain_.start(static_cast<int>(every->count()));
        connect(&lookAgain_, &QTimer::timeout, this, [this] { Step(watch_.Drain()); });
    }
    positionDue_.setSingleShot(true);
    connect(&positionDue_, &QTimer::timeout, this, [this] { Step(false); });
    // The open command that started the module is waiting already.
    QTimer::singleShot(0, this, [this] { Step(true); });
}

void PlayerLoop::Step(bool slotChanged) {
    if (ended_) {
        return;
    }
    playback_.HandleEvents();
    if (playback_.Ended()) {
        End();
        return;
    }
    const auto nextPosition = playback_.ReportPosition(Playback::Clock::now());
    // Waiting reports go out as soon as the slot is empty, which only a look can tell.
    if ((slotChanged || !link_.Reports().Empty()) && !TakeCommands()) {
        End();
        return;
    }
    if (nextPosition) {
        positionDue_.start(static_cast<int>(nextPosition->count()));
    } else {
        positionDue_.stop();
    }
}

bool PlayerLoop::TakeCommands() {
    while (const auto taken = link_.Poll()) {
        const auto command = ReadCommand(taken->fields);
        if (!command) {
            continue;
        }
        if (std::holds_alternative<velmo::FreeWindow>(*command)) {
            return false;
        }
        playback_.Apply(*command);
    }
    return true;
}

void PlayerLoop::Stopped() {
    // Ended by a signal (the toolbar that started it is gone, say): a release that is already
    // in the slot is still taken, so that the slot is left free.
    if (!ended_) {
        TakeCommands();
    }
    End();
}

void PlayerLoop::End() {
    if (!ended_) {
        ended_ = true;
        Q_EMIT ended();
    }
}

}  // namespace kvo
