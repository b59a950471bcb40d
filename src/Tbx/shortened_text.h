// A text from outside (a module's report) cut to what an error box can show.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace velmo {

inline constexpr std::size_t kShownCharacters = 200;

// The text itself when it has at most limit characters (UTF-8 code points); otherwise its
// first limit characters and "…".
std::string Shortened(std::string_view text, std::size_t limit = kShownCharacters);

}  // namespace velmo
