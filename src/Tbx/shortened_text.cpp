#include "Tbx/shortened_text.h"

namespace velmo {

std::string Shortened(std::string_view text, std::size_t limit) {
    std::size_t characters = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // A character starts at every byte that does not continue the one before.
        if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80 && characters++ == limit) {
            return std::string(text.substr(0, i)) + "\u2026";
        }
    }
    return std::string(text);
}

}  // namespace velmo
