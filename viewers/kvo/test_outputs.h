// The outputs that tests choose for the players, so that playback needs no display or server.
#pragma once

#include <optional>
#include <string>

namespace kvo {

struct TestOutputs {
    std::string video;  // a libmpv video output name
    std::string audio;  // a libmpv audio output name; "null" plays MIDI into nothing, too
};

// Read from VELMO_KVO_TEST_OUTPUTS: "null" for neither output, or "<video>,<audio>". Users never
// set it and get the players' own choice.
std::optional<TestOutputs> ReadTestOutputs();

}  // namespace kvo
