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

long long End(long long start, long long length) {
    return start + length;
}

// A picture's inside scaled down, keeping its shape, to fit width x height.
struct Fitted {
    long long width = 0;
    long long height = 0;
};

Fitted FittedInto(long long width, long long height, long long roomWidth, long long roomHeight) {
    Fitted fitted{width, height};
    if (fitted.width > roomWidth) {
        fitted = {roomWidth, height * roomWidth / width};
    }
    if (fitted.height > roomHeight) {
        fitted = {width * roomHeight / height, roomHeight};
    }
    return fitted;
}

// The free part of the area on one side of the toolbar.
struct Side {
    long long x = 0;
    long long y = 0;
    long long width = 0;
    long long height = 0;
};

}  // namespace

std::optional<ScreenRect> ReadToolbarFrame(std::string_view text) {
    if (text.ends_with('\n')) {
        text.remove_suffix(1);
    }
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

ScreenRect FitBesideFrame(const ScreenRect& toolbar, int width, int height,
                          const FrameMargins& margins, const ScreenRect& area) {
    const long long pictureWidth = std::max(width, 1);
    const long long pictureHeight = std::max(height, 1);
    const long long sideways = static_cast<long long>(margins.left) + margins.right;
    const long long upright = static_cast<long long>(margins.top) + margins.bottom;
    const long long areaRight = End(area.x, area.width);
    const long long areaBottom = End(area.y, area.height);
    const long long toolbarRight =
        std::clamp(End(toolbar.x, toolbar.width), static_cast<long long>(area.x), areaRight);
    const long long toolbarBottom =
        std::clamp(End(toolbar.y, toolbar.height), static_cast<long long>(area.y), areaBottom);
    const long long toolbarLeft = std::clamp<long long>(toolbar.x, area.x, areaRight);
    const long long toolbarTop = std::clamp<long long>(toolbar.y, area.y, areaBottom);
    // In order of preference where two leave the same room.
    const std::array<Side, 4> sides = {{
        {toolbarRight, area.y, areaRight - toolbarRight, area.height},
        {area.x, area.y, toolbarLeft - area.x, area.height},
        {area.x, toolbarBottom, area.width, areaBottom - toolbarBottom},
        {area.x, area.y, area.width, toolbarTop - area.y},
    }};
    const long long narrowest = std::min<long long>(pictureWidth, kNarrowestFittedPicture);
    std::optional<std::size_t> chosen;
    Fitted best;
    for (std::size_t index = 0; index < sides.size(); ++index) {
        const Side& side = sides[index];
        const Fitted fitted =
            FittedInto(pictureWidth, pictureHeight, side.width - sideways, side.height - upright);
        if (fitted.width < narrowest || fitted.height <= 0) {
            continue;
        }
        const bool roomier =
            !chosen || fitted.width > best.width ||
            (fitted.width == best.width &&
             side.width * side.height > sides[*chosen].width * sides[*chosen].height);
        if (roomier) {
            chosen = index;
            best = fitted;
        }
    }
    if (!chosen) {
        const Fitted floor =
            FittedInto(pictureWidth, pictureHeight, narrowest, pictureHeight * narrowest);
        const Fitted inside =
            FittedInto(floor.width, floor.height, area.width - sideways, area.height - upright);
        const int outsideWidth = static_cast<int>(std::max<long long>(inside.width, 1) + sideways);
        const int outsideHeight = static_cast<int>(std::max<long long>(inside.height, 1) + upright);
        const ScreenPoint spot = PlaceBesideFrame(toolbar, outsideWidth, outsideHeight, area);
        return {spot.x, spot.y, outsideWidth, outsideHeight};
    }
    const int outsideWidth = static_cast<int>(best.width + sideways);
    const int outsideHeight = static_cast<int>(best.height + upright);
    const Side& side = sides[*chosen];
    const bool beside = *chosen < 2;
    long long x = 0;
    long long y = 0;
    if (beside) {
        x = *chosen == 0 ? side.x : End(side.x, side.width) - outsideWidth;
        y = MovedInto(toolbar.y, outsideHeight, area.y, area.height);
    } else {
        x = MovedInto(toolbar.x, outsideWidth, area.x, area.width);
        y = *chosen == 2 ? side.y : End(side.y, side.height) - outsideHeight;
    }
    return {static_cast<int>(x), static_cast<int>(y), outsideWidth, outsideHeight};
}

}  // namespace velmo
