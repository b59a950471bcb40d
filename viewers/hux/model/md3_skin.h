// A Quake 3 player part's .skin file: which texture each surface of the part wears.
#pragma once

#include <map>
#include <string>
#include <string_view>

namespace hux {

// "surface,path" lines, surface names lower-cased; tags and lines without a path say nothing.
std::map<std::string, std::string> ParseSkin(std::string_view text);

}  // namespace hux
