// A message that a dialog's timer sends on every beat, such as the held colour of a swatch.
#pragma once

#include <string>

#include "channel/mailbox_store.h"

namespace velmo {

// A new text goes out at once, as a user's action does; the same text again goes only into an
// empty slot, so that a repeat never replaces another party's message before it is taken, nor
// another dialog's repeat. The dialogs' repeats share one slot and take turns at it: a repeat
// that found the slot taken goes first next time, ahead of one that just got in.
class RepeatedMessage {
  public:
    RepeatedMessage() = default;
    ~RepeatedMessage();
    RepeatedMessage(const RepeatedMessage&) = delete;
    RepeatedMessage& operator=(const RepeatedMessage&) = delete;

    void Send(MailboxStore& store, const std::string& text);

  private:
    std::string last_;
    // Beats on which another repeat asked for its turn since this one last asked.
    int othersAsked_ = 0;
};

}  // namespace velmo
