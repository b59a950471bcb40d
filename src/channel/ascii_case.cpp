#include "channel/ascii_case.h"

#include <algorithm>

namespace velmo {

std::string LowerAsciiLetters(std::string_view text) {
    std::string lower(text);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; });
    return lower;
}

}  // namespace velmo
