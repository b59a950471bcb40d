// The folder of the toolbar's single-instance lock and socket: the user's runtime folder where
// it is safe to use, else a private folder of the user's own; and the lock itself.
#pragma once

#include <string>
#include <string_view>

#include "platform/owned_descriptor.h"

namespace velmo {

inline constexpr std::string_view kSessionSocketName = "velmo-toolbar";
inline constexpr std::string_view kSessionLockName = "velmo-toolbar.lock";

struct SessionFolder {
    std::string path;     // empty: no folder is fit for the single-instance service
    std::string refused;  // one line on why a folder was passed over; empty when none was
};

// Why folder is not fit to hold the lock and the socket: it must be a folder itself (not a
// link), the user's own and closed to others, and hold at those names nothing but the user's
// own lock file and socket. Empty when it is fit.
std::string WhyUnfit(const std::string& folder);

// XDG_RUNTIME_DIR when it is fit; else velmo-session in the user's cache folder
// ($XDG_CACHE_HOME or ~/.cache), made private to the user when missing.
SessionFolder ChooseSessionFolder();

// The session's lock in folder, held for as long as the descriptor stays open; the kernel lets
// go of it when the holder ends, however it ends.
struct SessionLock {
    enum class Outcome { kTaken, kHeld, kUnusable };
    Outcome outcome = Outcome::kUnusable;
    OwnedDescriptor descriptor;  // kTaken: the holder's descriptor
};

SessionLock TakeSessionLock(const std::string& folder);

}  // namespace velmo
