// Cutting a message into its fields at ".", ":" and ";".
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace velmo {

// Takes the text before the first separator off the front of buffer, separator included.
// Without the separator the field is empty and buffer unchanged, except for ";", where the
// field is the whole rest of buffer (a release message has no closing ";").
std::string CutField(std::string& buffer, char separator);

// The fields of one message, cut in the order the protocol lays them out.
struct MessageFields {
    std::string target;
    std::string object;
    std::string property;
    std::string value;
};
MessageFields SplitMessage(std::string text);

// A 32-bit signed decimal integer, leading blanks and a sign allowed; nothing else.
std::optional<std::int32_t> ParseInt32(std::string_view text);

// A 64-bit signed decimal integer in the same form.
std::optional<std::int64_t> ParseInt64(std::string_view text);

inline constexpr std::string_view kNotAnInteger = "'%s' is not a valid integer value";

}  // namespace velmo
