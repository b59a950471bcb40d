// One scripted viewer module: takes and obeys its messages, reports back.
#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>

#include "channel/fields.h"
#include "channel/mailbox_store.h"
#include "event_log.h"
#include "pretend_player.h"
#include "runtime/module_loop.h"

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

    // Takes and obeys this module's messages and sends its reports until it is released or
    // stopped.
    void Run();

  private:
    void Obey(const MessageFields& message, Clock::time_point now);

    const ModuleSettings settings_;
    EventLog& log_;
    ModuleLoop loop_;
    PretendPlayer player_;
};

}  // namespace velmo
