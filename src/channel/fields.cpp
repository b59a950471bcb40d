#include "channel/fields.h"

#include <charconv>

namespace velmo {

std::string CutField(std::string& buffer, char separator) {
    const auto at = buffer.find(separator);
    if (at == std::string::npos) {
        if (separator != ';') {
            return {};
        }
        std::string rest;
        rest.swap(buffer);
        return rest;
    }
    std::string field = buffer.substr(0, at);
    buffer.erase(0, at + 1);
    return field;
}

MessageFields SplitMessage(std::string text) {
    MessageFields fields;
    fields.target = CutField(text, '.');
    fields.object = CutField(text, '.');
    fields.property = CutField(text, ':');
    fields.value = CutField(text, ';');
    return fields;
}

std::optional<std::int64_t> ParseInt64(std::string_view text) {
    while (!text.empty() && text.front() == ' ') {
        text.remove_prefix(1);
    }
    const bool negative = !text.empty() && text.front() == '-';
    if (!text.empty() && (text.front() == '+' || negative)) {
        text.remove_prefix(1);
    }
    if (text.empty() || text.front() < '0' || text.front() > '9') {
        return std::nullopt;
    }
    // The magnitude of the lowest value does not fit: parse it with its sign.
    const char* first = negative ? text.data() - 1 : text.data();
    std::int64_t value = 0;
    const auto [end, error] = std::from_chars(first, text.data() + text.size(), value);
    if (error != std::errc{} || end != text.data() + text.size()) {
        return std::nullopt;
    }
    return value;
}

std::optional<std::int32_t> ParseInt32(std::string_view text) {
    const auto value = ParseInt64(text);
    if (!value || *value < INT32_MIN || *value > INT32_MAX) {
        return std::nullopt;
    }
    return static_cast<std::int32_t>(*value);
}

}  // namespace velmo
