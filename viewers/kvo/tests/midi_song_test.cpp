// Reading Standard MIDI Files into timed events: timing, merging, and what is refused.
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "midi_song.h"

namespace kvo {
namespace {

std::string Bytes(std::initializer_list<int> bytes) {
    std::string text;
    for (const int byte : bytes) {
        text += static_cast<char>(byte);
    }
    return text;
}

std::string BigEndian(std::uint32_t value, int count) {
    std::string text;
    for (int i = count - 1; i >= 0; --i) {
        text += static_cast<char>((value >> (8 * i)) & 0xFF);
    }
    return text;
}

std::string Chunk(const std::string& id, const std::string& body) {
    return id + BigEndian(static_cast<std::uint32_t>(body.size()), 4) + body;
}

std::string Song(int format, std::uint16_t division, const std::vector<std::string>& tracks) {
    std::string file =
        Chunk("MThd", BigEndian(format, 2) + BigEndian(tracks.size(), 2) + BigEndian(division, 2));
    for (const std::string& track : tracks) {
        file += Chunk("MTrk", track);
    }
    return file;
}

const std::string kTempo120 = Bytes({0x00, 0xFF, 0x51, 0x03, 0x07, 0xA1, 0x20});
const std::string kEnd = Bytes({0x00, 0xFF, 0x2F, 0x00});

struct SongCase {
    const char* name;
    std::string file;
    std::vector<MidiEvent> events;
    std::int64_t length;
};

TEST(KvoMidiSong, TimesMergesAndSkipsWhatIsNoChannelMessage) {
    const SongCase cases[] = {
        {"a beat at 120 beats a minute",
         Song(0, 480, {kTempo120 + Bytes({0x00, 0x90, 60, 100, 0x83, 0x60, 0x80, 60, 0}) + kEnd}),
         {{0, 0x90, 60, 100}, {500000, 0x80, 60, 0}},
         500000},
        {"running status, and no tempo means 120",
         Song(0, 96, {Bytes({0x00, 0x91, 60, 100, 0x60, 62, 90, 0x00, 0xC1, 5}) + kEnd}),
         {{0, 0x91, 60, 100}, {500000, 0x91, 62, 90}, {500000, 0xC1, 5, 0}},
         500000},
        {"a tempo change halves the beat",
         Song(0, 480,
              {kTempo120 +
               Bytes({0x83, 0x60, 0xFF, 0x51, 0x03, 0x03, 0xD0, 0x90, 0x83, 0x60, 0x90, 64, 1}) +
               kEnd}),
         {{750000, 0x90, 64, 1}},
         750000},
        {"format 1: the tempo track times the others",
         Song(1, 480,
              {Bytes({0x00, 0xFF, 0x51, 0x03, 0x0F, 0x42, 0x40}) + kEnd,
               Bytes({0x83, 0x60, 0x92, 50, 60, 0x00, 0xF0, 0x02, 0x7E, 0xF7, 0x83, 0x60, 0xE2,
                      0x00, 0x40}) +
                   kEnd,
               Bytes({0x00, 0xB3, 7, 100, 0x00, 0xFF, 0x01, 0x02, 'h', 'i'}) + kEnd}),
         {{0, 0xB3, 7, 100}, {1000000, 0x92, 50, 60}, {2000000, 0xE2, 0x00, 0x40}},
         2000000},
        {"SMPTE: 25 frames of 40 ticks, a tick a millisecond",
         Song(0, 0xE728, {Bytes({0x64, 0x90, 60, 100, 0x81, 0x48, 0x80, 60, 0}) + kEnd}),
         {{100000, 0x90, 60, 100}, {300000, 0x80, 60, 0}},
         300000},
        {"the end of track's delta counts in the length",
         Song(0, 480, {Bytes({0x00, 0x90, 60, 100, 0x87, 0x40, 0xFF, 0x2F, 0x00})}),
         {{0, 0x90, 60, 100}},
         1000000},
        {"a broken event keeps what came before",
         Song(0, 480, {Bytes({0x00, 0x90, 60, 100, 0x83, 0x60, 0x80, 60, 0x90})}),
         {{0, 0x90, 60, 100}},
         500000},
        {"a track cut short by the file's end",
         Chunk("MThd", Bytes({0, 0, 0, 1, 1, 0xE0})) + "MTrk" + BigEndian(1000, 4) +
             Bytes({0x00, 0x90, 60, 100}),
         {{0, 0x90, 60, 100}},
         0},
    };
    for (const auto& c : cases) {
        const auto read = ReadMidiSong(c.file);
        ASSERT_TRUE(std::holds_alternative<MidiSong>(read)) << c.name;
        EXPECT_EQ(std::get<MidiSong>(read).events, c.events) << c.name;
        EXPECT_EQ(std::get<MidiSong>(read).length, c.length) << c.name;
    }
}

TEST(KvoMidiSong, RefusesWhatIsNoSong) {
    const std::pair<std::string, const char*> cases[] = {
        {"", "это не файл MIDI"},
        {std::string("RIFF\0\0\0\0WAVE", 12), "это не файл MIDI"},
        {std::string("MThd\0\0\0\x06\0\x01", 10), "повреждён заголовок MIDI"},
        {Chunk("MThd", Bytes({0, 0, 0, 1})), "повреждён заголовок MIDI"},
        {Chunk("MThd", Bytes({0, 0, 0, 1, 0, 0})), "повреждён заголовок MIDI"},
        {Chunk("MThd", Bytes({0, 0, 0, 1, 0xE7, 0})), "повреждён заголовок MIDI"},
        {Chunk("MThd", Bytes({0, 0, 0, 1, 1, 0xE0})), "в файле нет дорожки MIDI"},
        {Chunk("MThd", Bytes({0, 0, 0, 1, 1, 0xE0})) + Chunk("XFIH", "other"),
         "в файле нет дорожки MIDI"},
    };
    for (const auto& [file, reason] : cases) {
        const auto read = ReadMidiSong(file);
        ASSERT_TRUE(std::holds_alternative<MidiError>(read)) << reason;
        EXPECT_EQ(std::get<MidiError>(read).reason, reason);
    }
}

}  // namespace
}  // namespace kvo
