// The toolbar's side of the mailbox: takes the messages addressed to it and writes its commands.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "channel/mailbox_store.h"
#include "channel/module_link.h"

namespace velmo {

class ToolbarLink {
  public:
    explicit ToolbarLink(MailboxStore& store) : store_(store) {}

    // Reads the slot: a "Tbx" message is taken out and returned; anything else, or a message
    // that a newer writer replaced before it could be taken, stays for its addressee.
    std::optional<TakenMessage> TakeReport();
    // Empties the slot under the writers' lock, only while it still holds message (missing
    // reads as fallback): a command another writer has just put there is never erased.
    bool Take(std::string_view message, std::string_view fallback = "");
    // Writes command over whatever the slot holds.
    void Send(std::string_view command) { store_.Write(command); }
    // Writes command only while the slot still holds what the caller last saw there.
    bool SendOver(std::string_view seen, std::string_view command, std::string_view fallback = "") {
        return store_.WriteIfHolds(seen, command, fallback);
    }

  private:
    MailboxStore& store_;
};

}  // namespace velmo
