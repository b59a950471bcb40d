#include "command.h"

#include <charconv>

#include "channel/fields.h"
#include "channel/messages.h"

namespace kvo {

bool IsForPlayer(std::string_view message) {
    return velmo::SplitMessage(std::string(message)).target == velmo::kTagPlayer;
}

std::optional<Command> ReadCommand(std::string_view message) {
    const velmo::MessageFields fields = velmo::SplitMessage(std::string(message));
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
        if (const auto milliseconds = ParseInt64(fields.value)) {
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

std::optional<std::int64_t> ParseInt64(std::string_view text) {
    while (!text.empty() && text.front() == ' ') {
        text.remove_prefix(1);
    }
    // from_chars takes a "-" but no "+"; a sign must still be followed by a digit.
    if (!text.empty() && text.front() == '+') {
        text.remove_prefix(1);
        if (text.empty() || text.front() == '-') {
            return std::nullopt;
        }
    }
    std::int64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc{} || end != text.data() + text.size()) {
        return std::nullopt;
    }
    return value;
}

}  // namespace kvo
