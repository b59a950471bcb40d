#include "wording.h"

#include <cstdio>

#include "toolbar_side.h"

namespace velmo::conform {

std::string Decimal(double value, int decimals) {
    char text[64];
    std::snprintf(text, sizeof text, "%.*f", decimals, value);
    return text;
}

std::string Milliseconds(std::chrono::steady_clock::duration duration) {
    return std::to_string(std::chrono::duration_cast<std::chrono::milliseconds>(duration).count()) +
           " ms";
}

std::string SlotText(const std::string& text) {
    if (text == kMissing) {
        return "(missing)";
    }
    return text.empty() ? "(empty)" : "'" + text + "'";
}

}  // namespace velmo::conform
