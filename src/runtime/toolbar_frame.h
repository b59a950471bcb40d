// Where the toolbar stands, as it tells the modules it starts, and where a module's window goes
// so that it does not cover the toolbar.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace velmo {

// The environment variable that carries the toolbar's frame to the modules it starts: an
// optional hint, in the device-independent pixels of the virtual desktop.
inline constexpr const char* kToolbarFrameVariable = "VELMO_TOOLBAR_FRAME";

struct ScreenRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    bool operator==(const ScreenRect&) const = default;
};

struct ScreenPoint {
    int x = 0;
    int y = 0;
    bool operator==(const ScreenPoint&) const = default;
};

// "x,y,width,height" in decimal, width and height above 0; nothing for any other text.
std::optional<ScreenRect> ReadToolbarFrame(std::string_view text);
std::string ToolbarFrameText(const ScreenRect& frame);

// The top-left corner for a window of width x height inside screen that leaves frame
// uncovered: right of it, else left, below, above, each moved into the screen; where none fits,
// the one of those that covers the least of the frame.
ScreenPoint PlaceBesideFrame(const ScreenRect& frame, int width, int height,
                             const ScreenRect& screen);

}  // namespace velmo
