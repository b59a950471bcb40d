// The animation clock through play, pause, stop, seek and the end.
#include <gtest/gtest.h>

#include "playback.h"

namespace hux {
namespace {

using std::chrono::milliseconds;

class PlaybackTest : public ::testing::Test {
  protected:
    Playback::Clock::time_point At(int ms) const { return start_ + milliseconds(ms); }

    Playback::Clock::time_point start_ = Playback::Clock::now();
    Playback playback_;
};

TEST_F(PlaybackTest, AnOpenedAnimationPlaysToItsEndOnce) {
    playback_.Open(1000, At(0));
    EXPECT_TRUE(playback_.Playing());
    EXPECT_FALSE(playback_.Advance(At(400)));
    EXPECT_EQ(playback_.Position(), 400);
    EXPECT_TRUE(playback_.Advance(At(1200)));
    EXPECT_EQ(playback_.Position(), 1000);
    EXPECT_FALSE(playback_.Playing());
    EXPECT_FALSE(playback_.Advance(At(1300)));
}

TEST_F(PlaybackTest, AModelWithoutAnimationNeverPlays) {
    playback_.Open(0, At(0));
    EXPECT_FALSE(playback_.Playing());
    playback_.Play(At(10));
    EXPECT_FALSE(playback_.Playing());
    playback_.Seek(500, At(20));
    EXPECT_EQ(playback_.Position(), 0);
}

TEST_F(PlaybackTest, PauseHoldsAndPlayGoesOn) {
    playback_.Open(1000, At(0));
    playback_.Pause(At(300));
    playback_.Advance(At(800));
    EXPECT_EQ(playback_.Position(), 300);
    playback_.Play(At(800));
    playback_.Advance(At(900));
    EXPECT_EQ(playback_.Position(), 400);
}

TEST_F(PlaybackTest, StopPausesAtTheStart) {
    playback_.Open(1000, At(0));
    playback_.Advance(At(600));
    playback_.Stop();
    EXPECT_FALSE(playback_.Playing());
    EXPECT_EQ(playback_.Position(), 0);
    playback_.Play(At(700));
    playback_.Advance(At(800));
    EXPECT_EQ(playback_.Position(), 100);
}

TEST_F(PlaybackTest, ASeekKeepsThePlayState) {
    playback_.Open(1000, At(0));
    playback_.Seek(700, At(100));
    EXPECT_TRUE(playback_.Playing());
    playback_.Advance(At(200));
    EXPECT_EQ(playback_.Position(), 800);
    playback_.Pause(At(200));
    playback_.Seek(-50, At(300));
    EXPECT_FALSE(playback_.Playing());
    EXPECT_EQ(playback_.Position(), 0);
    playback_.Seek(5000, At(300));
    EXPECT_EQ(playback_.Position(), 1000);
}

TEST_F(PlaybackTest, AfterTheEndASeekToTheStartPlaysAgainAsDoesPlay) {
    playback_.Open(1000, At(0));
    ASSERT_TRUE(playback_.Advance(At(1000)));
    playback_.Seek(0, At(1100));
    EXPECT_TRUE(playback_.Playing());
    playback_.Advance(At(1350));
    EXPECT_EQ(playback_.Position(), 250);
    ASSERT_TRUE(playback_.Advance(At(2500)));
    playback_.Play(At(2600));
    EXPECT_TRUE(playback_.Playing());
    EXPECT_EQ(playback_.Position(), 0);
}

}  // namespace
}  // namespace hux
