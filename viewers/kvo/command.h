// The player's commands as they arrive in the mailbox, read into plain values.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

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

// Whether the message carries the player's tag and is therefore the player's to take.
bool IsForPlayer(std::string_view message);

// The command a message for the player asks for; nothing for a message it does not understand.
std::optional<Command> ReadCommand(std::string_view message);

// A 64-bit signed decimal integer, leading blanks and a sign allowed; nothing else.
std::optional<std::int64_t> ParseInt64(std::string_view text);

}  // namespace kvo
