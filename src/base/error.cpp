#include "base/error.h"

namespace velmo {

std::string FillName(std::string_view pattern, std::string_view name) {
    std::string text(pattern);
    if (const auto at = text.find("%s"); at != std::string::npos) {
        text.replace(at, 2, name);
    }
    return text;
}

}  // namespace velmo
