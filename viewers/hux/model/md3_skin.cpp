#include "md3_skin.h"

#include "channel/ascii_case.h"

namespace hux {

namespace {

std::string_view Trimmed(std::string_view text) {
    constexpr std::string_view kSpace = " \t\r\n";
    const std::size_t first = text.find_first_not_of(kSpace);
    if (first == std::string_view::npos) {
        return {};
    }
    return text.substr(first, text.find_last_not_of(kSpace) - first + 1);
}

}  // namespace

std::map<std::string, std::string> ParseSkin(std::string_view text) {
    std::map<std::string, std::string> skin;
    while (!text.empty()) {
        const std::size_t end = std::min(text.find('\n'), text.size());
        const std::string_view line = text.substr(0, end);
        text.remove_prefix(std::min(end + 1, text.size()));
        const std::size_t comma = line.find(',');
        if (comma == std::string_view::npos) {
            continue;
        }
        const std::string surface = velmo::LowerAsciiLetters(Trimmed(line.substr(0, comma)));
        const std::string_view path = Trimmed(line.substr(comma + 1));
        if (!surface.empty() && !path.empty() && !surface.starts_with("tag_")) {
            skin.emplace(surface, std::string(path));
        }
    }
    return skin;
}

}  // namespace hux
