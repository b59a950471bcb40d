// A message that a dialog's timer sends on every beat, such as the held colour of a swatch.
#pragma once

#include <string>

#include "Tbx/dialogs/repeat_turns.h"
#include "channel/mailbox_store.h"

namespace velmo {

// A new text goes out at once, as a user's action does; the same text again goes only into an
// empty slot, so that a repeat never replaces another party's message before it is taken, nor
// another dialog's repeat. The repeats queued in one RepeatTurns take turns at the slot: a
// repeat that found the slot taken goes first next time, ahead of one that just got in.
class RepeatedMessage {
  public:
    // turns must outlive the repeat.
    explicit RepeatedMessage(RepeatTurns& turns) : turns_(turns) {}
    ~RepeatedMessage();
    RepeatedMessage(const RepeatedMessage&) = delete;
    RepeatedMessage& operator=(const RepeatedMessage&) = delete;

    void Send(MailboxStore& store, const std::string& text);

  private:
    RepeatTurns& turns_;
    std::string last_;
};

}  // namespace velmo
