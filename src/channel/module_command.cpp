#include "channel/module_command.h"

namespace velmo {

std::optional<FileCommand> ReadFileCommand(const MessageFields& message) {
    if (message.object == "Window") {
        if (message.property == "Free") {
            return FreeWindow{};
        }
        return std::nullopt;
    }
    if (message.object != "File") {
        return std::nullopt;
    }
    if (message.property == "Open") {
        return OpenFile{message.value};
    }
    if (message.property == "Position") {
        if (const auto position = ParseInt64(message.value)) {
            return SeekFile{*position};
        }
        return std::nullopt;
    }
    if (message.property != "State") {
        return std::nullopt;
    }
    if (message.value == "Play") {
        return PlayFile{};
    }
    if (message.value == "Pause") {
        return PauseFile{};
    }
    if (message.value == "Stop") {
        return StopFile{};
    }
    return std::nullopt;
}

}  // namespace velmo
