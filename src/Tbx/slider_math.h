// The arithmetic of the two thumbs: cursor following, seek, zoom and wave volume.
#pragma once

#include <cstdint>
#include <optional>

namespace velmo {

// A thumb's range of left edges and half its width.
struct ThumbTrack {
    int min;
    int max;
    int half;
};

inline constexpr ThumbTrack kSeekTrack{46, 258, 14};
inline constexpr ThumbTrack kVolumeTrack{118, 160, 5};

// The new left edge after a mouse move: a held thumb inside its range centres under the cursor;
// held or not, the result is then pulled back into the range.
int FollowCursor(int left, bool dragging, int cursorScreenX, int windowScreenLeft,
                 ThumbTrack track);

// The seek thumb's left edge for a reported position, unclamped (a position past the end puts
// the thumb past the track); none while the length is 0.
std::optional<int> SeekThumbLeftFromPosition(std::int32_t position, std::int32_t length);

// The position a release of the seek thumb seeks to.
std::int64_t SeekPositionFromThumb(int left, std::int32_t length);

// The camera's field of view sent while the volume thumb is dragged in 3D mode.
std::int32_t FieldOfViewFromThumb(int left);

// The wave volume word for the volume thumb's left edge (low 16 bits left, high 16 right).
std::uint32_t WaveVolumeFromThumb(std::int32_t left);

// A left edge pulled onto the track.
int ClampToTrack(int left, ThumbTrack track);

// Keys and the wheel move the thumbs in steps: the seek thumb 5 % of its travel (rounded to
// whole pixels from the thumb's place), the volume thumb 4 pixels; negative steps go left.
int SeekThumbAfterSteps(int left, int steps);
int VolumeThumbAfterSteps(int left, int steps);

// Where a thumb stands as a fraction of its travel (0 at the left end, 1 at the right end),
// and the left edge nearest to a fraction, on the track.
double TrackFraction(int left, ThumbTrack track);
int LeftForFraction(double fraction, ThumbTrack track);

}  // namespace velmo
