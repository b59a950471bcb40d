// Where the toolbar stands, as it tells the modules it starts and keeps telling them after each
// move, and where a module's window goes so that it does not cover the toolbar.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace velmo {

// The environment variable that carries the toolbar's frame to the modules it starts: an
// optional hint, in the device-independent pixels of the virtual desktop.
inline constexpr const char* kToolbarFrameVariable = "VELMO_TOOLBAR_FRAME";
// The environment variable that names the file in which the toolbar keeps its current frame, in
// the same text, rewritten whole after every move.
inline constexpr const char* kToolbarFrameFileVariable = "VELMO_TOOLBAR_FRAME_FILE";
// The longest text such a file may hold; a longer file is no frame.
inline constexpr std::size_t kToolbarFrameFileLimit = 64;
// The narrowest picture a window is made to fit beside the toolbar; a narrower picture keeps its
// own width.
inline constexpr int kNarrowestFittedPicture = 320;

struct ScreenRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    bool operator==(const ScreenRect&) const = default;
};

// The window manager's decorations around a window's inside.
struct FrameMargins {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
};

struct ScreenPoint {
    int x = 0;
    int y = 0;
    bool operator==(const ScreenPoint&) const = default;
};

// "x,y,width,height" in decimal, width and height above 0; nothing for any other text. The text
// of a frame file may end in one line feed.
std::optional<ScreenRect> ReadToolbarFrame(std::string_view text);
std::string ToolbarFrameText(const ScreenRect& frame);

// The top-left corner for a window of width x height inside screen that leaves frame
// uncovered: right of it, else left, below, above, each moved into the screen; where none fits,
// the one of those that covers the least of the frame.
ScreenPoint PlaceBesideFrame(const ScreenRect& frame, int width, int height,
                             const ScreenRect& screen);

// The whole frame, decorations included, of a window for a picture of width x height beside
// toolbar inside area: on the side with the most room, the picture scaled down keeping its shape
// to the largest that fits there, no narrower than kNarrowestFittedPicture; where even that fits
// on no side, that narrowest window where it covers the least of the toolbar.
ScreenRect FitBesideFrame(const ScreenRect& toolbar, int width, int height,
                          const FrameMargins& margins, const ScreenRect& area);

}  // namespace velmo
