// Test support: a private X server, and its windows as a user sees them.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "support/process.h"

struct _XDisplay;

namespace kvo::testing {

// Xvfb on a display number of its own choosing; stopped when the object goes.
class XvfbRun {
  public:
    // Throws when the server cannot be started.
    XvfbRun();

    const std::string& Display() const { return display_; }

  private:
    int readyPipe_[2] = {-1, -1};
    ChildProcess server_;
    std::string display_;
};

// A client connection to an X display.
class XDisplay {
  public:
    using Window = unsigned long;

    explicit XDisplay(const std::string& name);
    ~XDisplay();
    XDisplay(const XDisplay&) = delete;
    XDisplay& operator=(const XDisplay&) = delete;

    // A window whose title (_NET_WM_NAME) is exactly title, polled for up to timeout.
    std::optional<Window> WaitForWindow(const std::string& title,
                                        std::chrono::milliseconds timeout);
    bool WaitUntilGone(const std::string& title, std::chrono::milliseconds timeout);
    // A window the process made, shown or not (as its _NET_WM_PID tells).
    std::optional<Window> AnyWindowOf(long pid);
    // Asks the window to close, as a window manager's close button does.
    void RequestClose(Window window);
    // Waits up to timeout for the window to be mapped and shown.
    bool WaitUntilShown(Window window, std::chrono::milliseconds timeout);
    // Waits up to timeout for the window to be unmapped, still there.
    bool WaitUntilHidden(Window window, std::chrono::milliseconds timeout);
    // Whether a window manager manages the screen.
    bool Managed();
    // Where the window's top-left corner is on the screen.
    std::pair<int, int> Place(Window window);
    // Width and height, 0 x 0 for a window that is gone.
    std::pair<int, int> Size(Window window);
    // Waits up to timeout for the window to take the size.
    bool WaitForSize(Window window, std::pair<int, int> size, std::chrono::milliseconds timeout);
    // The 0xRRGGBB colours of one row of the window's pixels.
    std::vector<std::uint32_t> Row(Window window, int y);

  private:
    std::optional<Window> Find(Window under, const std::function<bool(Window)>& matches);
    std::optional<Window> Find(const std::string& title);
    std::string Title(Window window);
    std::optional<long> Pid(Window window);
    bool Viewable(Window window);

    _XDisplay* display_;
};

}  // namespace kvo::testing
