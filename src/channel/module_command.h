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
};
struct FreeWindow {};
struct PlayFile {};
struct PauseFile {};
struct StopFile {};
struct SeekFile {
    std::int64_t milliseconds;
};

using FileCommand = std::variant<OpenFile, FreeWindow, PlayFile, PauseFile, StopFile, SeekFile>;

// Nothing for a scene command or one that is not understood.
std::optional<FileCommand> ReadFileCommand(const MessageFields& message);

}  // namespace velmo
