// The player's side of the mailbox: takes its commands and hands reports to an empty slot.
#pragma once

#include <optional>
#include <set>
#include <string>

#include "channel/mailbox_store.h"
#include "report_queue.h"

namespace kvo {

class MailboxLink {
  public:
    explicit MailboxLink(velmo::MailboxStore& store) : store_(store) {}

    // One look at the slot. A message for the player is taken out and returned; into an empty
    // slot the oldest waiting report is written; anything else is left for its addressee.
    // A store failure is told on stderr, once per distinct text, and the next poll tries again.
    std::optional<std::string> Poll(ReportQueue& reports);

  private:
    std::optional<std::string> PollOnce(ReportQueue& reports);

    velmo::MailboxStore& store_;
    std::set<std::string> told_errors_;
};

}  // namespace kvo
