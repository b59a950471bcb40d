#include "command.h"

#include "channel/messages.h"

namespace kvo {

std::optional<Command> ReadCommand(const velmo::MessageFields& fields) {
    if (fields.target != velmo::kTagPlayer) {
        return std::nullopt;
    }
    if (fields.object == "Window" && fields.property == "Free") {
        return FreeWindow{};
    }
    if (fields.object != "File") {
        return std::nullopt;
    }
    if (fields.property == "Open" && !fields.value.empty()) {
        return OpenFile{fields.value};
    }
    if (fields.property == "Position") {
        if (const auto milliseconds = velmo::ParseInt64(fields.value)) {
            return Seek{*milliseconds};
        }
        return std::nullopt;
    }
    if (fields.property == "State") {
        if (fields.value == "Play") {
            return Play{};
        }
        if (fields.value == "Pause") {
            return Pause{};
        }
        if (fields.value == "Stop") {
            return Stop{};
        }
    }
    return std::nullopt;
}

}  // namespace kvo
