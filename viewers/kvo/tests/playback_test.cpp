// The module playing real files through libmpv, and MIDI through FluidSynth: lengths, the
// transport commands and the end.
#include <gtest/gtest.h>

#include <algorithm>

#include "support/module_fixture.h"

namespace kvo::testing {
namespace {

using velmo::kTagPlayer;

using KvoPlayback = KvoModule;

TEST_F(KvoPlayback, OpeningReportsTheLengthOfAudioAndVideo) {
    const auto clip = folder_.path() / "клип: v1.0 test.avi";
    ASSERT_TRUE(MakeClip(clip, 3));
    struct Case {
        std::filesystem::path file;
        int length;
        int tolerance;  // about a frame
    };
    const Case cases[] = {
        {Wav("тон 1.2.3.wav", milliseconds(2000)), 2000, 5},
        {clip, 3000, 120},
        {Wav("second: tone.wav", milliseconds(1250)), 1250, 5},
    };
    for (const auto& c : cases) {
        EXPECT_NEAR(OpenForLength(c.file), c.length, c.tolerance) << c.file;
    }
}

TEST_F(KvoPlayback, PlayPauseStopAndSeekMoveThePosition) {
    const auto song = folder_.path() / "song.mid";
    WriteMidiSong(song, 12);
    for (const auto& file : {Wav("tone.wav", milliseconds(6000)), song}) {
        SCOPED_TRACE(file);
        OpenForLength(file);
        const int playing = SettledPosition();
        EXPECT_GT(SettledPosition(), playing) << "playing moves on";

        Command(velmo::PauseMessage(kTagPlayer));
        toolbar_.Gather(milliseconds(300));
        const int pausedAt = toolbar_.Taken().back().Milliseconds();
        EXPECT_FALSE(AnyPosition(toolbar_.Gather(milliseconds(700)))) << "paused";
        Command(velmo::PlayMessage(kTagPlayer));
        const int resumed = SettledPosition();
        EXPECT_GE(resumed, pausedAt);
        EXPECT_LT(resumed, pausedAt + 1000);

        Command(velmo::PositionMessage(kTagPlayer, 4000));
        const int sought = SettledPosition();
        EXPECT_GE(sought, 4000);
        EXPECT_LT(sought, 4800);

        Command(velmo::PauseMessage(kTagPlayer));
        Command(velmo::PositionMessage(kTagPlayer, 1000));
        EXPECT_FALSE(AnyPosition(GatherAfterSettling())) << "a seek keeps the pause";
        Command(velmo::PlayMessage(kTagPlayer));
        const int fromSeek = SettledPosition();
        EXPECT_GE(fromSeek, 1000);
        EXPECT_LT(fromSeek, 1800);

        Command(velmo::StopMessage(kTagPlayer));
        EXPECT_FALSE(AnyPosition(GatherAfterSettling())) << "stopped";
        Command(velmo::PlayMessage(kTagPlayer));
        EXPECT_LT(SettledPosition(), 800) << "stop rewinds to the start";
    }
}

TEST_F(KvoPlayback, EndReportsStopAndPositionZeroOrPlayStartsAgain) {
    const auto song = folder_.path() / "short.mid";
    WriteMidiSong(song, 3);
    for (const auto& file : {Wav("short.wav", milliseconds(1200)), song}) {
        OpenForLength(file);
        const auto end = toolbar_.WaitFor("State", milliseconds(4000));
        ASSERT_TRUE(end) << file;
        EXPECT_EQ(end->value, "Stop");
        EXPECT_FALSE(AnyPosition(toolbar_.Gather(milliseconds(500)))) << file << " at the end";

        for (const std::string& again :
             {velmo::PositionMessage(kTagPlayer, 0), velmo::PlayMessage(kTagPlayer)}) {
            Command(again);
            EXPECT_LT(SettledPosition(), 800) << file << again;
            const auto nextEnd = toolbar_.WaitFor("State", milliseconds(4000));
            ASSERT_TRUE(nextEnd) << file << again;
            EXPECT_EQ(nextEnd->value, "Stop");
        }
    }
}

TEST_F(KvoPlayback, VideoSeeksAndPlaysToItsEnd) {
    const auto clip = folder_.path() / "видео 2.0: a.b.avi";
    ASSERT_TRUE(MakeClip(clip, 3));
    OpenForLength(clip);
    Command(velmo::PositionMessage(kTagPlayer, 2000));
    EXPECT_GE(SettledPosition(), 2000);
    const auto end = toolbar_.WaitFor("State", milliseconds(4000));
    ASSERT_TRUE(end);
    EXPECT_EQ(end->value, "Stop");
}

TEST_F(KvoPlayback, SeekBeyondTheEndEndsPlayback) {
    const auto song = folder_.path() / "song.mid";
    WriteMidiSong(song, 10);
    for (const auto& file : {Wav("tone.wav", milliseconds(5000)), song}) {
        OpenForLength(file);
        // More than 32 bits of milliseconds: the toolbar sends positions as 64-bit numbers.
        Command(velmo::PositionMessage(kTagPlayer, 4'294'967'296'000LL));
        const auto end = toolbar_.WaitFor("State", milliseconds(3000));
        ASSERT_TRUE(end) << file;
        EXPECT_EQ(end->value, "Stop");
    }
}

// Files of both players, libmpv and FluidSynth for MIDI; libmpv takes longest to load these.
std::vector<std::filesystem::path> OneOfEachPlayer(const TempFolder& folder, int seconds) {
    const auto tone = folder.path() / "tone 1.0.ogg";
    const auto clip = folder.path() / "clip 1.0.wmv";
    const auto song = folder.path() / "song 1.0.mid";
    EXPECT_TRUE(MakeClip(tone, seconds));
    EXPECT_TRUE(MakeClip(clip, seconds));
    WriteMidiSong(song, seconds * 2);
    return {tone, clip, song};
}

TEST_F(KvoPlayback, ASeekWhileTheFileLoadsIsMadeOnceItHasLoaded) {
    for (const auto& file : OneOfEachPlayer(folder_, 8)) {
        Open(file);
        Command(velmo::PositionMessage(kTagPlayer, 5000));
        ASSERT_TRUE(toolbar_.WaitFor("Length", milliseconds(5000))) << file;
        const auto first = toolbar_.WaitFor(IsPosition, milliseconds(3000));
        ASSERT_TRUE(first) << file;
        EXPECT_GE(first->Milliseconds(), 5000) << file;
        EXPECT_LT(first->Milliseconds(), 6000) << file;
    }
}

TEST_F(KvoPlayback, StopReportsTheRewindOnce) {
    for (const auto& file : OneOfEachPlayer(folder_, 6)) {
        OpenForLength(file);
        EXPECT_GT(SettledPosition(), 0) << file;
        Command(velmo::StopMessage(kTagPlayer));
        const std::vector<Report> after = toolbar_.Gather(milliseconds(1000));
        const auto last = std::find_if(after.rbegin(), after.rend(), IsPosition);
        ASSERT_NE(last, after.rend()) << file << ": no position after the stop";
        EXPECT_EQ(last->Milliseconds(), 0) << file;
        EXPECT_FALSE(AnyPosition(toolbar_.Gather(milliseconds(700)))) << file << ": stopped";
    }
}

TEST_F(KvoPlayback, PositionsStayWithinTheLengthThroughStopAndPlay) {
    for (const auto& file : OneOfEachPlayer(folder_, 4)) {
        const int length = OpenForLength(file);
        for (int round = 0; round < 3; ++round) {
            Command(velmo::StopMessage(kTagPlayer));
            Command(velmo::PlayMessage(kTagPlayer));
            for (const auto& report : toolbar_.Gather(milliseconds(800))) {
                if (IsPosition(report)) {
                    EXPECT_GE(report.Milliseconds(), 0) << file;
                    EXPECT_LE(report.Milliseconds(), length) << file;
                }
            }
        }
    }
}

}  // namespace
}  // namespace kvo::testing
