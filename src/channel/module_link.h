// A module's side of the mailbox: takes the messages with its tag and sends its reports.
#pragma once

#include <optional>
#include <set>
#include <string>

#include "channel/fields.h"
#include "channel/mailbox_store.h"
#include "channel/report_queue.h"

namespace velmo {

struct TakenMessage {
    std::string text;
    MessageFields fields;
};

class ModuleLink {
  public:
    // name is how the module signs its lines on stderr.
    ModuleLink(MailboxStore& store, std::string tag, std::string name);

    // One look at the slot. A message with this module's tag is taken out, while the slot
    // still holds what was read, and returned; into an empty slot the oldest waiting report is
    // written, under the writers' lock; anything else is left for its addressee. A store
    // failure is told on stderr once per distinct text, and the next look tries again.
    std::optional<TakenMessage> Poll();

    ReportQueue& Reports() { return reports_; }
    const std::string& Tag() const { return tag_; }

  private:
    std::optional<TakenMessage> PollOnce();
    void Complain(const std::string& text);

    MailboxStore& store_;
    const std::string tag_;
    const std::string name_;
    ReportQueue reports_;
    std::set<std::string> complaints_;
};

}  // namespace velmo
