// The file and window commands every module answers, read from a taken message.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <variant>

#include "channel/fields.h"

namespace velmo {

struct OpenFile {
    std::string path;
    bool operator==(const OpenFile&) const = default;
};
struct FreeWindow {
    bool operator==(const FreeWindow&) const = default;
};
struct PlayFile {
    bool operator==(const PlayFile&) const = default;
};
struct PauseFile {
    bool operator==(const PauseFile&) const = default;
};
struct StopFile {
    bool operator==(const StopFile&) const = default;
};
struct SeekFile {
    std::int64_t milliseconds;
    bool operator==(const SeekFile&) const = default;
};

using FileCommand = std::variant<OpenFile, FreeWindow, PlayFile, PauseFile, StopFile, SeekFile>;

// Nothing for a scene command or one that is not understood.
std::optional<FileCommand> ReadFileCommand(const MessageFields& message);

}  // namespace velmo
