#include "runtime/toolbar_frame.h"

#include <algorithm>
#include <array>
#include <charconv>

namespace velmo {

namespace {

std::optional<int> ReadInteger(std::string_view text) {
    int value = 0;
    const char* end = text.data() + text.size();
    const auto [stop, failure] = std::from_chars(text.data(), end, value);
    if (text.empty() || failure != std::errc() || stop != end) {
        return std::nullopt;
    }
    return value;
}

// Moves start so that length fits between low and low + room; to low where it cannot.
int MovedInto(long long start, int length, int low, int room) {
    const long long highest = static_cast<long long>(low) + room - length;
    return static_cast<int>(std::max<long long>(std::min(start, highest), low));
}

long long Overlap(int startA, int lengthA, int startB, int lengthB) {
    const long long low = std::max<long long>(startA, startB);
    const long long high = std::min(static_cast<long long>(startA) + lengthA,
                                    static_cast<long long>(startB) + lengthB);
    return std::max<long long>(high - low, 0);
}

}  // namespace

std::optional<ScreenRect> ReadToolbarFrame(std::string_view text) {
    std::array<int, 4> numbers{};
    for (std::size_t index = 0; index < numbers.size(); ++index) {
        const std::size_t comma = text.find(',');
        const bool last = index + 1 == numbers.size();
        if (last != (comma == std::string_view::npos)) {
            return std::nullopt;
        }
        const auto number = ReadInteger(text.substr(0, comma));
        if (!number) {
            return std::nullopt;
        }
        numbers[index] = *number;
        text.remove_prefix(last ? text.size() : comma + 1);
    }
    if (numbers[2] <= 0 || numbers[3] <= 0) {
        return std::nullopt;
    }
    return ScreenRect{numbers[0], numbers[1], numbers[2], numbers[3]};
}

std::string ToolbarFrameText(const ScreenRect& frame) {
    return std::to_string(frame.x) + "," + std::to_string(frame.y) + "," +
           std::to_string(frame.width) + "," + std::to_string(frame.height);
}

ScreenPoint PlaceBesideFrame(const ScreenRect& frame, int width, int height,
                             const ScreenRect& screen) {
    const long long frameRight = static_cast<long long>(frame.x) + frame.width;
    const long long frameBottom = static_cast<long long>(frame.y) + frame.height;
    // In order of preference.
    const std::array<std::pair<long long, long long>, 4> wanted = {{
        {frameRight, frame.y},
        {static_cast<long long>(frame.x) - width, frame.y},
        {frame.x, frameBottom},
        {frame.x, static_cast<long long>(frame.y) - height},
    }};
    std::optional<ScreenPoint> best;
    long long bestCovered = 0;
    for (const auto& [x, y] : wanted) {
        const ScreenPoint spot{MovedInto(x, width, screen.x, screen.width),
                               MovedInto(y, height, screen.y, screen.height)};
        const long long covered = Overlap(spot.x, width, frame.x, frame.width) *
                                  Overlap(spot.y, height, frame.y, frame.height);
        if (covered == 0) {
            return spot;
        }
        if (!best || covered < bestCovered) {
            best = spot;
            bestCovered = covered;
        }
    }
    return *best;
}

}  // namespace velmo
