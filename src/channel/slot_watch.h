// Waking a module when the mailbox may have changed, instead of polling it.
#pragma once

#include <chrono>
#include <memory>
#include <optional>

#include "channel/mailbox_store.h"

namespace velmo {

// Watches the slot's folder (and the folders above it, so that a folder removed and made
// again is watched again). Where no change notification can be had it says so on stderr once
// and falls back to a poll.
class SlotWatch {
  public:
    enum class Mode { kNotify, kPoll };
    static constexpr std::chrono::milliseconds kPollInterval{10};

    explicit SlotWatch(const MailboxStore& store, Mode mode = Mode::kNotify);
    ~SlotWatch();
    SlotWatch(const SlotWatch&) = delete;
    SlotWatch& operator=(const SlotWatch&) = delete;

    // Turns readable when the slot may have changed, for an owner's own event loop; -1 when
    // polling.
    int Descriptor() const;
    // How long the owner may wait for the descriptor before it must look at the slot anyway:
    // nothing while every change is notified.
    std::optional<std::chrono::milliseconds> LookEvery() const;
    // Reads the pending notices and watches folders made again; true when the slot may have
    // changed (always true when polling).
    bool TakeNotices();
    // Sleeps until a notice or until timeout (nothing: no limit), at most LookEvery(); then as
    // TakeNotices().
    bool Wait(std::optional<std::chrono::milliseconds> timeout);

  private:
    struct Watcher;
    std::unique_ptr<Watcher> watcher_;
};

}  // namespace velmo
