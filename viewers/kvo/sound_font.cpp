#include "sound_font.h"

#include <cstdlib>
#include <filesystem>

namespace kvo {

std::vector<std::string> SoundFontPlaces() {
    if (const char* test_place = std::getenv("VELMO_KVO_TEST_SOUND_FONT")) {
        return {test_place};
    }
    return {
        "/usr/share/sounds/sf2/default-GM.sf2",
        "/usr/share/sounds/sf2/TimGM6mb.sf2",
        "/usr/share/sounds/sf2/FluidR3_GM.sf2",
    };
}

std::optional<std::string> FindSoundFont() {
    for (const std::string& place : SoundFontPlaces()) {
        std::error_code no_file;
        if (std::filesystem::is_regular_file(place, no_file)) {
            return place;
        }
    }
    return std::nullopt;
}

}  // namespace kvo
