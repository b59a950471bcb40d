// Following the mailbox: one timestamped line per change of its value until interrupted.
#pragma once

#include <string_view>

#include "channel/mailbox_store.h"

namespace velmo {

// A stored value never holds a NUL byte, so this fallback tells a missing value from any text.
inline constexpr std::string_view kNoValue{"\0missing", 8};

// Prints the current state, then every change, until SIGINT or SIGTERM; returns the exit code.
int WatchMailbox(const MailboxStore& store);

}  // namespace velmo
