// The outputs that tests choose for the players, so that playback needs no display or server.
#pragma once

#include <optional>
#include <string>

namespace kvo {

struct TestOutputs {
    std::string video;  // "null": no window and no display; anything else: the player's window
    std::string audio;  // a libmpv audio output name; "null" plays MIDI into nothing, too
};

// Read from VELMO_KVO_TEST_OUTPUTS: "null" for neither output, or "<video>,<audio>". Users never
// set it and get the player's window and the players' own choice of sound output.
std::optional<TestOutputs> ReadTestOutputs();

}  // namespace kvo
