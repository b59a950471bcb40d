// One scripted viewer module: takes and obeys its messages, reports back.
#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>

#include "channel/fields.h"
#include "channel/mailbox_store.h"
#include "channel/module_link.h"
#include "event_log.h"
#include "pretend_player.h"

namespace velmo {

struct ModuleSettings {
    std::string tag;
    std::int32_t length = 10'000;
    std::chrono::milliseconds positionEvery{250};
    // A hostile module for tests: it never takes its release message and keeps running.
    bool ignoreFree = false;
};

class Module {
  public:
    using Clock = PretendPlayer::Clock;

    Module(ModuleSettings settings, MailboxStore& store, EventLog& log);

    // One look at the slot: takes and obeys a message for this module, or writes one waiting
    // report when the slot is free. Returns false once the module has been released.
    bool Poll(Clock::time_point now);
    // When the pretend playback next has something to report; nothing while it rests.
    std::optional<Clock::time_point> NextDue() const { return player_.NextDue(); }

  private:
    bool Obey(const MessageFields& message, Clock::time_point now);

    const ModuleSettings settings_;
    EventLog& log_;
    ModuleLink link_;
    PretendPlayer player_;
};

}  // namespace velmo
