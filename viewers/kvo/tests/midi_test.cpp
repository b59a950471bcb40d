// What is MIDI's own: songs that cannot play, no SoundFont, and the switch between the module's
// two players.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>

#include "support/module_fixture.h"

namespace kvo::testing {
namespace {

class KvoMidi : public KvoModule {
  protected:
    std::filesystem::path Song(const std::string& name, int beats) const {
        const auto file = folder_.path() / name;
        WriteMidiSong(file, beats);
        return file;
    }
};

TEST_F(KvoMidi, BrokenSongsAreReportedAndTheModuleTakesTheNextMessage) {
    const std::pair<const char*, std::string> broken[] = {
        {"truncated header.mid", std::string("MThd\0\0\0\x06\0\x01", 10)},
        {"no tracks.midi", std::string("MThd\0\0\0\x06\0\x00\0\x01\x01\xE0", 14)},
        {"not midi.mid", "RIFF this is no song"},
        {"empty.mid", ""},
    };
    for (const auto& [name, bytes] : broken) {
        std::ofstream(folder_.path() / name, std::ios::binary) << bytes;
        Open(folder_.path() / name);
        const auto error = toolbar_.WaitFor("Error", milliseconds(3000));
        ASSERT_TRUE(error) << name;
        EXPECT_TRUE(error->value.starts_with(std::string(name) + ": ")) << error->value;
    }
    EXPECT_NEAR(OpenForLength(Song("good.mid", 2)), 1000, 5);
    EXPECT_EQ(std::count_if(toolbar_.Taken().begin(), toolbar_.Taken().end(),
                            [](const Report& report) { return report.property == "Length"; }),
              1)
        << "no length for a song that cannot play";
    EXPECT_TRUE(module_.Running());
}

TEST_F(KvoMidi, SwitchesFromMidiToMp3AndBack) {
    const auto mp3 = folder_.path() / "tone.mp3";
    ASSERT_TRUE(MakeClip(mp3, 3));
    struct Case {
        std::filesystem::path file;
        int length;
    };
    const Case cases[] = {
        {Song("first.mid", 4), 2000},
        {mp3, 3000},
        {Song("second.midi", 6), 3000},
        {mp3, 3000},
    };
    for (const auto& c : cases) {
        EXPECT_NEAR(OpenForLength(c.file), c.length, c.length / 10) << c.file;
        const int position = SettledPosition();
        EXPECT_GT(position, 0) << c.file;
        EXPECT_LT(position, 1500) << c.file << ": the new file plays from its start";
    }
}

class KvoMidiWithoutSoundFont : public KvoModule {
  protected:
    KvoMidiWithoutSoundFont()
        : KvoModule({"VELMO_KVO_TEST_OUTPUTS=null", "VELMO_KVO_TEST_SOUND_FONT=/nowhere/gm.sf2"}) {}
};

TEST_F(KvoMidiWithoutSoundFont, SaysWhatToInstallAndPlaysOtherFiles) {
    const auto song = folder_.path() / "song.mid";
    WriteMidiSong(song, 4);
    Open(song);
    const auto error = toolbar_.WaitFor("Error", milliseconds(3000));
    ASSERT_TRUE(error);
    EXPECT_NE(error->value.find("SoundFont"), std::string::npos) << error->value;
    EXPECT_NE(module_.ErrorOutput().find("установите timgm6mb-soundfont"), std::string::npos)
        << module_.ErrorOutput();
    EXPECT_NEAR(OpenForLength(Wav("tone.wav", milliseconds(1000))), 1000, 5);
}

}  // namespace
}  // namespace kvo::testing
