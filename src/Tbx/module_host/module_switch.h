// A module switch: release the old module, wait for it to take its release message, send the
// open again, start the new module. It waits across calls, so the toolbar keeps its event loop
// running, and it never starts a second module while the old one may still take the open.
#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Tbx/state/toolbar_state.h"
#include "channel/mailbox_store.h"

namespace velmo {

// A module that never takes its release message gets this long before the user is told.
inline constexpr std::chrono::milliseconds kReleaseWaitBound{10000};

// The release messages for the mode being left, in the order they are written (leaving no
// mode releases the media player twice).
std::vector<std::string> ReleaseMessagesFor(ModuleMode active);

// The executable's file name for the mode being entered.
std::string ModuleExecutableFor(ModuleMode requested, std::string_view tag);

// Under the writers' lock: writes text only while the slot is present and empty (a missing
// value counts as occupied); true when it wrote.
bool WriteIntoEmptySlot(MailboxStore& store, const std::string& text);

// What the switch needs from the toolbar.
class SwitchHost {
  public:
    using Clock = std::chrono::steady_clock;

    virtual ~SwitchHost() = default;
    virtual void Write(const std::string& text) = 0;
    // Under the writers' lock: writes text again only while the slot still holds it, so that a
    // module that took it at once does not find it there a second time.
    virtual void WriteAgain(const std::string& text) = 0;
    // Under the writers' lock: writes text only while the slot is present and empty.
    virtual bool WriteIntoEmptySlot(const std::string& text) = 0;
    // Whether the slot holds text now.
    virtual bool SlotHolds(const std::string& text) = 0;
    // Whether the module being left may still take its release: a process that failed takes
    // nothing, but one that ended with status 0 may have handed over to one that runs on.
    virtual bool OldModuleRunning() = 0;
    virtual void Start(const std::string& path, const std::string& workingDirectory) = 0;
    // Told once per switch when the old module is past the bound.
    virtual void ReleaseOverdue(std::string_view tag) = 0;
    virtual Clock::time_point Now() = 0;
};

// Which module is left and what the new one gets.
struct SwitchOrder {
    ModuleMode leaving = mmNone;
    ModuleMode entering = mmNone;
    std::string tag;
    std::string filePath;
    std::string appDir;
};

class ModuleSwitch {
  public:
    explicit ModuleSwitch(SwitchHost& host) : host_(host) {}

    // Writes the release messages and starts the wait; a switch already waiting starts over.
    void Begin(SwitchOrder order);
    // One look at the wait; true once the open is sent and the new module started.
    bool Continue();
    // Forgets a waiting switch: nothing more is written or started for it. When the old module
    // has taken its release already, the next switch from the same mode does not release it
    // again (it would wait for a module that has gone) and writes its open at once.
    void Cancel();

    bool Waiting() const { return order_.has_value(); }
    // The tag of the module being released while the switch waits.
    const std::string& ReleasedTag() const { return releasedTag_; }

  private:
    SwitchHost& host_;
    std::optional<SwitchOrder> order_;
    std::string releasedTag_;
    std::string lastRelease_;
    // The mode whose module took its release in a switch that was then cancelled.
    std::optional<ModuleMode> releasedBefore_;
    bool released_ = false;
    SwitchHost::Clock::time_point deadline_;
    bool overdueTold_ = false;
};

}  // namespace velmo
