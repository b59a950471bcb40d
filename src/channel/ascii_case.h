// Letter case as the system compares it: only A to Z have a lower case, every other byte stays.
#pragma once

#include <string>
#include <string_view>

namespace velmo {

std::string LowerAsciiLetters(std::string_view text);

}  // namespace velmo
