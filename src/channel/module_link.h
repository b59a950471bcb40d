// A module's side of the mailbox: takes the messages with its tag and sends its reports.
#pragma once

#include <functional>
#include <optional>
#include <set>
#include <string>
#include <utility>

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

    // Messages of this module's tag that it leaves in the slot all the same (none by default).
    void LeaveWhen(std::function<bool(const MessageFields&)> leaves) {
        leaves_ = std::move(leaves);
    }
    // Told of every report once it is in the slot.
    void OnReportWritten(std::function<void(const std::string&)> written) {
        written_ = std::move(written);
    }

    ReportQueue& Reports() { return reports_; }
    const std::string& Tag() const { return tag_; }

  private:
    std::optional<TakenMessage> PollOnce();
    void Complain(const std::string& text);

    MailboxStore& store_;
    const std::string tag_;
    const std::string name_;
    ReportQueue reports_;
    std::function<bool(const MessageFields&)> leaves_;
    std::function<void(const std::string&)> written_;
    std::set<std::string> complaints_;
};

}  // namespace velmo
