// The player's sound on a real pulseaudio: MIDI and every other file play as streams that
// carry the properties the toolbar gave the module, which is how it finds them for the volume.
#include <gtest/gtest.h>

#include <thread>

#include "support/module_fixture.h"
#include "support/pulse_server.h"

namespace kvo::testing {
namespace {

using velmo::kTagPlayer;

constexpr const char* kMark = "velmo.test.stream = \"kvo sound\"";

class KvoSoundServer : public ::testing::Test {
  protected:
    void SetUp() override { ASSERT_EQ(server_.Start(), ""); }

    // How many of the server's playback streams carry the mark, once it has had time to settle
    // on expected.
    int MarkedStreams(int expected) {
        int marked = -1;
        const auto deadline = std::chrono::steady_clock::now() + milliseconds(5000);
        while (marked != expected && std::chrono::steady_clock::now() < deadline) {
            const std::string list = server_.Pactl({"list", "sink-inputs"}).output;
            marked = 0;
            for (auto at = list.find(kMark); at != std::string::npos;
                 at = list.find(kMark, at + 1)) {
                ++marked;
            }
            std::this_thread::sleep_for(milliseconds(50));
        }
        return marked;
    }

    velmo::support::PulseServer server_;
};

TEST_F(KvoSoundServer, MidiAndOtherFilesPlayAsMarkedStreamsAndAPausedSongHoldsNone) {
    TempFolder folder;
    ToolbarSide toolbar(folder.path());
    ModuleRun module(folder.path(),
                     {"VELMO_KVO_TEST_OUTPUTS=null,pulse", "PULSE_SERVER=" + server_.Address(),
                      "PULSE_PROP=velmo.test.stream='kvo sound'"});
    const auto song = folder.path() / "song.mid";
    const auto tone = folder.path() / "tone.mp3";
    WriteMidiSong(song, 20);
    ASSERT_TRUE(MakeClip(tone, 10));
    for (const auto& file : {song, tone, song}) {
        toolbar.Send(velmo::FileOpenMessage(kTagPlayer, file.string()));
        ASSERT_TRUE(toolbar.WaitFor("Length", milliseconds(5000))) << module.ErrorOutput();
        EXPECT_EQ(MarkedStreams(1), 1) << file << "\n" << module.ErrorOutput();
    }
    toolbar.Send(velmo::PauseMessage(kTagPlayer));
    EXPECT_EQ(MarkedStreams(0), 0) << "a paused song keeps no stream";
    toolbar.Send(velmo::PlayMessage(kTagPlayer));
    EXPECT_EQ(MarkedStreams(1), 1) << "playing on brings it back";
}

}  // namespace
}  // namespace kvo::testing
