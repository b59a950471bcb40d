// One scripted viewer module: polls the mailbox, takes and obeys its messages, reports back.
#pragma once

#include <chrono>
#include <cstdint>
#include <set>
#include <string>

#include "channel/error.h"
#include "channel/fields.h"
#include "channel/mailbox_store.h"
#include "event_log.h"
#include "pretend_player.h"
#include "report_queue.h"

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

  private:
    bool Take(const std::string& text);
    bool Obey(const MessageFields& message, Clock::time_point now);
    void ObeyState(const std::string& state, Clock::time_point now);
    void SendReport();
    void Complain(const Error& error);

    const ModuleSettings settings_;
    MailboxStore& store_;
    EventLog& log_;
    ReportQueue reports_;
    PretendPlayer player_;
    std::set<std::string> complaints_;
};

}  // namespace velmo
