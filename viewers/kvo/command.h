// The player's commands as they arrive in the mailbox, read into plain values.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <variant>

#include "channel/fields.h"

namespace kvo {

struct OpenFile {
    std::string path;
    bool operator==(const OpenFile&) const = default;
};
struct Play {
    bool operator==(const Play&) const = default;
};
struct Pause {
    bool operator==(const Pause&) const = default;
};
struct Stop {
    bool operator==(const Stop&) const = default;
};
struct Seek {
    std::int64_t milliseconds;
    bool operator==(const Seek&) const = default;
};
struct FreeWindow {
    bool operator==(const FreeWindow&) const = default;
};

using Command = std::variant<OpenFile, Play, Pause, Stop, Seek, FreeWindow>;

// The command a message taken for the player asks for; nothing for one it does not understand.
std::optional<Command> ReadCommand(const velmo::MessageFields& fields);

}  // namespace kvo
