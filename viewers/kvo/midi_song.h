// A Standard MIDI File read into one list of channel events on a clock of microseconds.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace kvo {

struct MidiEvent {
    std::int64_t microseconds;  // from the start of the song
    std::uint8_t status;        // a channel message: 0x80 to 0xEF
    std::uint8_t data1;
    std::uint8_t data2;
    bool operator==(const MidiEvent&) const = default;
};

struct MidiSong {
    std::vector<MidiEvent> events;  // every track merged, in time order
    std::int64_t length = 0;        // microseconds up to the last event of any track
};

// Why a file is no MIDI song that can be played.
struct MidiError {
    std::string reason;
};

// Formats 0, 1 and 2 (its tracks merged as in 1), beats or SMPTE frames, tempo changes in any
// track.
// A track chunk whose stated size runs past the end of the file is read as far as it goes.
std::variant<MidiSong, MidiError> ReadMidiSong(std::string_view bytes);

}  // namespace kvo
