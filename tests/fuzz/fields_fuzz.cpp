// Fuzzes the field cutting and the integer reading of status values against plain restatements.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "channel/fields.h"
#include "fuzz_slot.h"

namespace {

using velmo::fuzz::Check;

// The integer reading written the long way: blanks, one sign, digits, nothing else, in range.
std::optional<std::int32_t> ReferenceInt32(std::string_view text) {
    std::size_t at = 0;
    while (at < text.size() && text[at] == ' ') {
        ++at;
    }
    bool negative = false;
    if (at < text.size() && (text[at] == '-' || text[at] == '+')) {
        negative = text[at] == '-';
        ++at;
    }
    if (at == text.size()) {
        return std::nullopt;
    }
    constexpr std::int64_t kLimit = std::int64_t{1} << 31;
    std::int64_t magnitude = 0;
    for (; at < text.size(); ++at) {
        if (text[at] < '0' || text[at] > '9') {
            return std::nullopt;
        }
        magnitude = magnitude * 10 + (text[at] - '0');
        if (magnitude > kLimit) {
            return std::nullopt;
        }
    }
    if (!negative && magnitude == kLimit) {
        return std::nullopt;
    }
    return static_cast<std::int32_t>(negative ? -magnitude : magnitude);
}

void CheckCut(const std::string& text, char separator) {
    std::string buffer = text;
    const std::string field = velmo::CutField(buffer, separator);
    const auto at = text.find(separator);
    if (at != std::string::npos) {
        Check(field + separator + buffer == text, "a cut loses or adds text");
        Check(field.find(separator) == std::string::npos, "a field holds its separator");
    } else if (separator == ';') {
        Check(field == text && buffer.empty(), "an open value is not the whole rest");
    } else {
        Check(field.empty() && buffer == text, "a missing separator changed the buffer");
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    for (const char separator : {'.', ':', ';'}) {
        CheckCut(text, separator);
    }

    std::string buffer = text;
    velmo::MessageFields cut;
    cut.target = velmo::CutField(buffer, '.');
    cut.object = velmo::CutField(buffer, '.');
    cut.property = velmo::CutField(buffer, ':');
    cut.value = velmo::CutField(buffer, ';');
    const velmo::MessageFields split = velmo::SplitMessage(text);
    Check(split.target == cut.target && split.object == cut.object &&
              split.property == cut.property && split.value == cut.value,
          "SplitMessage differs from cutting field by field");

    Check(velmo::ParseInt32(text) == ReferenceInt32(text), "ParseInt32 differs from the rule");
    Check(velmo::ParseInt32(split.value) == ReferenceInt32(split.value),
          "ParseInt32 differs from the rule on a value");
    return 0;
}
