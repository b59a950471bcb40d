// The steps of keys and the wheel on the thumbs, and the thumbs' places as fractions.
#include <gtest/gtest.h>

#include "Tbx/slider_math.h"

namespace velmo {
namespace {

TEST(ThumbSteps, SeekStepsAreFivePercentOfTheTravelAndStayOnTheTrack) {
    struct {
        int left;
        int steps;
        int expected;
    } const cases[] = {
        {46, 1, 57},                     // 10.6 pixels, rounded
        {57, 1, 68},                     // from wherever the thumb stands
        {46, 2, 67},                     // two notches at once: 21.2 pixels
        {152, -1, 141},                  // back
        {46, -1, 46},                    // held at the left end
        {250, 1, 258},                   // held at the right end
        {258, 20, 258}, {282, -1, 247},  // a thumb a report put past the end steps from the end
        {-166, 1, 57},                   // and one put before the start from the start
        {100, 0, 100},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(SeekThumbAfterSteps(c.left, c.steps), c.expected) << c.left << " " << c.steps;
    }
}

TEST(ThumbSteps, VolumeStepsAreFourPixelsAndStayOnTheTrack) {
    struct {
        int left;
        int steps;
        int expected;
    } const cases[] = {
        {140, 1, 144},  {140, -1, 136}, {140, 3, 152}, {158, 1, 160},
        {120, -1, 118}, {118, -1, 118}, {160, 1, 160},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(VolumeThumbAfterSteps(c.left, c.steps), c.expected) << c.left << " " << c.steps;
    }
}

TEST(ThumbSteps, FractionsOfTheTravelGoBothWays) {
    EXPECT_DOUBLE_EQ(TrackFraction(118, kVolumeTrack), 0.0);
    EXPECT_DOUBLE_EQ(TrackFraction(160, kVolumeTrack), 1.0);
    EXPECT_DOUBLE_EQ(TrackFraction(139, kVolumeTrack), 0.5);
    EXPECT_DOUBLE_EQ(TrackFraction(300, kSeekTrack), 1.0);  // past the end reads as the end
    EXPECT_EQ(LeftForFraction(0.5, kVolumeTrack), 139);
    EXPECT_EQ(LeftForFraction(-3, kVolumeTrack), 118);
    EXPECT_EQ(LeftForFraction(7, kVolumeTrack), 160);
    EXPECT_EQ(LeftForFraction(0.5, kSeekTrack), 152);
    for (int left = kVolumeTrack.min; left <= kVolumeTrack.max; ++left) {
        EXPECT_EQ(LeftForFraction(TrackFraction(left, kVolumeTrack), kVolumeTrack), left);
    }
    EXPECT_EQ(ClampToTrack(10, kSeekTrack), 46);
}

}  // namespace
}  // namespace velmo
