// The plain rules of a module switch: what releases the old module, which executable starts
// the new one, and the bounded wait for the old module to take its release message.
#pragma once

#include <chrono>
#include <string>
#include <string_view>
#include <vector>

#include "Tbx/toolbar_state.h"
#include "channel/mailbox_store.h"

namespace velmo {

// A module that never takes its release message must not freeze the toolbar for good.
inline constexpr std::chrono::milliseconds kReleaseWaitBound{2000};
inline constexpr std::chrono::milliseconds kReleaseWaitPause{1};

// The release messages for the mode being left, in the order they are written (leaving no
// mode releases the media player twice).
std::vector<std::string> ReleaseMessagesFor(ModuleMode active);

// The executable's file name for the mode being entered.
std::string ModuleExecutableFor(ModuleMode requested, std::string_view tag);

// Reads the slot until it is present and empty (a missing value counts as occupied), pausing
// between reads, for at most bound. True when the slot was emptied.
bool WaitForEmptySlot(const MailboxStore& store, std::chrono::milliseconds bound,
                      std::chrono::milliseconds pause);

}  // namespace velmo
