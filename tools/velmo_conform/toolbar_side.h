// The toolbar's side of the slot, as the kit plays it: writes commands, takes the reports and
// watches every change, telling the module's takes, reports and faults apart.
#pragma once

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "channel/fields.h"
#include "channel/mailbox_store.h"
#include "channel/slot_watch.h"
#include "channel/toolbar_link.h"
#include "module_process.h"

namespace velmo::conform {

using Clock = std::chrono::steady_clock;

// Something the module wrote into the slot.
struct Report {
    Clock::time_point at;
    std::string text;
    MessageFields fields;
};

// A message of another party that the module took, or wrote over.
struct Trespass {
    std::string held;     // what the slot held
    std::string written;  // what the module left: empty for a take
};

struct Take {
    std::string message;
    Clock::time_point at;
    Clock::duration latency;
};

struct Sent {
    std::optional<Clock::time_point> taken;  // when the module took it; nothing: it did not
    std::string slot;                        // what the slot held at the end of the wait
};

class ToolbarSide {
  public:
    ToolbarSide(MailboxStore& store, std::string tag, ModuleProcess& module);

    // Writes text as the toolbar does, after taking a report that waits in the slot.
    void Write(const std::string& text);
    // Writes a message of the module's own tag and waits up to bound for the module to take
    // it; when it did not, the slot is freed again.
    Sent Send(const std::string& text, Clock::duration bound);
    // Looks at the slot until deadline, or until done holds.
    void WatchUntil(Clock::time_point deadline, const std::function<bool()>& done = {});
    void WatchFor(Clock::duration span) { WatchUntil(Clock::now() + span); }
    // While held, reports stay in the slot untaken.
    void Hold(bool held);

    bool HoldsReport() const { return holder_ == Holder::kReport; }
    const std::string& Slot() const { return seen_; }
    const std::vector<Report>& Reports() const { return reports_; }
    const std::vector<Take>& Takes() const { return takes_; }
    const std::vector<Trespass>& TakenForeign() const { return takenForeign_; }
    const std::vector<Trespass>& Overwritten() const { return overwritten_; }

  private:
    enum class Holder { kNobody, kOwnCommand, kForeign, kReport };

    void Look();
    void Changed(const std::string& text, Clock::time_point now);
    Holder HolderOfWrite(const std::string& text) const;

    MailboxStore& store_;
    ToolbarLink link_;
    const std::string tag_;
    ModuleProcess& module_;
    SlotWatch watch_;
    std::string seen_;
    Holder holder_ = Holder::kNobody;
    Clock::time_point since_;
    bool held_ = false;
    std::vector<Report> reports_;
    std::vector<Take> takes_;
    std::vector<Trespass> takenForeign_;
    std::vector<Trespass> overwritten_;
};

// What the slot reads as when there is no value at all.
inline const std::string kMissing{"\0missing", 8};

}  // namespace velmo::conform
