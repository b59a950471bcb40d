#include "Tbx/slider_math.h"

#include <algorithm>
#include <cmath>

namespace velmo {

namespace {

constexpr int kSeekTravel = 212;
constexpr double kSeekStep = 0.05;
constexpr int kVolumeStep = 4;
// Window coordinates are 16-bit on X11 and Windows; a wild report must not overflow an int.
constexpr long double kFarthestLeft = -32768;
constexpr long double kFarthestRight = 32767;

}  // namespace

int FollowCursor(int left, bool dragging, int cursorScreenX, int windowScreenLeft,
                 ThumbTrack track) {
    if (dragging && left >= track.min && left <= track.max) {
        left = cursorScreenX - windowScreenLeft - track.half;
    }
    if (left > track.max) {
        left = track.max;
    }
    if (left < track.min) {
        left = track.min;
    }
    return left;
}

std::optional<int> SeekThumbLeftFromPosition(std::int32_t position, std::int32_t length) {
    if (length == 0) {
        return std::nullopt;
    }
    // Extended precision in this exact order: the quotient, times 100, times 2.12; halves go to
    // the even neighbour (the default rounding mode).
    long double offset = static_cast<long double>(position) / length;
    offset *= 100;
    offset *= 2.12L;
    const long double left = 46 + std::nearbyint(offset);
    return static_cast<int>(std::clamp(left, kFarthestLeft, kFarthestRight));
}

std::int64_t SeekPositionFromThumb(int left, std::int32_t length) {
    const long double fraction = static_cast<long double>(left - kSeekTrack.min) / kSeekTravel;
    return static_cast<std::int64_t>(std::nearbyint(fraction * length));
}

std::int32_t FieldOfViewFromThumb(int left) {
    return (160 - left - 118) * 8;
}

std::uint32_t WaveVolumeFromThumb(std::int32_t left) {
    const std::int32_t k = 160 - left - 118;
    const std::int32_t a = k * 1000;
    const auto w = static_cast<std::uint32_t>(65535 - a);
    // 32-bit wrap-around on purpose: the bits of w above the low 16 add into the high half.
    return w * 65536u + w;
}

int ClampToTrack(int left, ThumbTrack track) {
    return std::clamp(left, track.min, track.max);
}

int SeekThumbAfterSteps(int left, int steps) {
    const auto offset = static_cast<int>(std::lround(steps * kSeekStep * kSeekTravel));
    return ClampToTrack(ClampToTrack(left, kSeekTrack) + offset, kSeekTrack);
}

int VolumeThumbAfterSteps(int left, int steps) {
    return ClampToTrack(ClampToTrack(left, kVolumeTrack) + steps * kVolumeStep, kVolumeTrack);
}

double TrackFraction(int left, ThumbTrack track) {
    return double(ClampToTrack(left, track) - track.min) / (track.max - track.min);
}

int LeftForFraction(double fraction, ThumbTrack track) {
    const double travel = track.max - track.min;
    const double left = track.min + std::round(std::clamp(fraction, 0.0, 1.0) * travel);
    return static_cast<int>(left);
}

}  // namespace velmo
