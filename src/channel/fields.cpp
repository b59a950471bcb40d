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

std::optional<std::int32_t> ParseInt32(std::string_view text) {
    std::size_t start = 0;
    while (start < text.size() && text[start] == ' ') {
        ++start;
    }
    text.remove_prefix(start);
    bool negative = false;
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    if (text.empty() || text.front() < '0' || text.front() > '9') {
        return std::nullopt;
    }
    std::int64_t magnitude = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), magnitude);
    if (error != std::errc{} || end != text.data() + text.size()) {
        return std::nullopt;
    }
    const std::int64_t value = negative ? -magnitude : magnitude;
    if (value < INT32_MIN || value > INT32_MAX) {
        return std::nullopt;
    }
    return static_cast<std::int32_t>(value);
}

}  // namespace velmo
