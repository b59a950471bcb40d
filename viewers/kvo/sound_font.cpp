#include "sound_font.h"

#include <cstdlib>
#include <filesystem>

namespace kvo {

std::vector<std::string> SoundFontPlaces() {
    if (const char* testPlace = std::getenv("VELMO_KVO_TEST_SOUND_FONT")) {
        return {testPlace};
    }
    return {
        "/usr/share/sounds/sf2/default-GM.sf2",
        "/usr/share/sounds/sf2/TimGM6mb.sf2",
        "/usr/share/sounds/sf2/FluidR3_GM.sf2",
    };
}

std::optional<std::string> FindSoundFont() {
    for (const std::string& place : SoundFontPlaces()) {
        std::error_code noFile;
        if (std::filesystem::is_regular_file(place, noFile)) {
            return place;
        }
    }
    return std::nullopt;
}

}  // namespace kvo
