// A message that a dialog's timer sends on every beat, such as the held colour of a swatch.
#pragma once

#include <string>

#include "channel/mailbox_store.h"

namespace velmo {

// A new text goes out at once, as a user's action does; the same text again goes only into an
// empty slot, so that a repeat never replaces another party's message before it is taken, nor
// another dialog's repeat.
class RepeatedMessage {
  public:
    void Send(MailboxStore& store, const std::string& text);

  private:
    std::string last_;
};

}  // namespace velmo
