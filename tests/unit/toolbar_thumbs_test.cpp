// The thumbs' arithmetic: following the cursor, seek positions, zoom and wave volume.
#include <gtest/gtest.h>

#include "Tbx/slider_math.h"

namespace velmo {
namespace {

struct FollowCase {
    int left;
    bool dragging;
    int cursorX;
    ThumbTrack track;
    int expected;
};

TEST(Thumbs, FollowTheCursorWithTheirCentreAndStayOnTheTrack) {
    const int window = 500;
    const FollowCase cases[] = {
        {46, true, window + 166, kSeekTrack, 152},    // centre under the cursor
        {46, true, window + 1000, kSeekTrack, 258},   // past the right end
        {152, true, window - 50, kSeekTrack, 46},     // past the left end
        {100, false, window + 200, kSeekTrack, 100},  // not held: stays
        {282, true, window + 100, kSeekTrack, 258},   // outside the range: pulled back first
        {30, false, window, kSeekTrack, 46},          {140, true, window + 160, kVolumeTrack, 155},
        {140, true, window + 300, kVolumeTrack, 160}, {140, true, window + 0, kVolumeTrack, 118},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(FollowCursor(c.left, c.dragging, c.cursorX, window, c.track), c.expected)
            << c.left << " " << c.cursorX;
    }
}

struct ReportCase {
    std::int32_t position;
    std::int32_t length;
    int left;
};

TEST(Thumbs, ReportedPositionPlacesTheSeekThumbUnclamped) {
    const ReportCase cases[] = {
        {0, 5400, 46},
        {2700, 5400, 152},
        {5400, 5400, 258},
        {6000, 5400, 282},
        {1, 3, 117},
        {-5400, 5400, -166},
        // A wild report lands far off the track, but within window coordinates.
        {INT32_MAX, 1, 32767},
        {INT32_MIN, 1, -32768},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(SeekThumbLeftFromPosition(c.position, c.length), c.left)
            << c.position << "/" << c.length;
    }
    EXPECT_EQ(SeekThumbLeftFromPosition(2700, 0), std::nullopt);
}

TEST(Thumbs, ReleasedSeekThumbSeeksToItsPlace) {
    EXPECT_EQ(SeekPositionFromThumb(46, 5400), 0);
    EXPECT_EQ(SeekPositionFromThumb(152, 5400), 2700);
    EXPECT_EQ(SeekPositionFromThumb(258, 5400), 5400);
    EXPECT_EQ(SeekPositionFromThumb(200, 0), 0);
    // 1/212 of 106 is exactly one half: rounded to the even neighbour, 0.
    EXPECT_EQ(SeekPositionFromThumb(47, 106), 0);
    EXPECT_EQ(SeekPositionFromThumb(47, 318), 2);
    EXPECT_EQ(SeekPositionFromThumb(258, INT32_MAX), INT32_MAX);
}

TEST(Thumbs, ZoomAndVolumeFollowTheVolumeThumb) {
    struct {
        int left;
        std::int32_t fov;
        std::uint32_t word;
    } const cases[] = {
        {118, -608, 0x28E128DF},
        {140, -784, 0x7ED17ECF},
        {160, -944, 0xCCF1CCEF},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(FieldOfViewFromThumb(c.left), c.fov) << c.left;
        EXPECT_EQ(WaveVolumeFromThumb(c.left), c.word) << c.left;
        EXPECT_EQ(WaveVolumeFromThumb(c.left) & 0xFFFF, std::uint32_t(1000 * c.left - 107537));
        EXPECT_EQ(WaveVolumeFromThumb(c.left) >> 16, std::uint32_t(1000 * c.left - 107535));
    }
}

}  // namespace
}  // namespace velmo
