// The General MIDI SoundFont that MIDI files are played with.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace kvo {

// Where Debian's General MIDI SoundFonts are installed (timgm6mb-soundfont, and whatever
// provides sf2-soundfont-gm through the alternatives link), in the order they are tried; tests
// name the only place to try in VELMO_KVO_TEST_SOUND_FONT.
std::vector<std::string> SoundFontPlaces();

// The first of the places that holds a file.
std::optional<std::string> FindSoundFont();

}  // namespace kvo
