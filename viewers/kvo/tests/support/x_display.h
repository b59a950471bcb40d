// Test support: a private X server, and its windows as a user sees them.
#pragma once

#include <chrono>
#include <optional>
#include <string>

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
    int ready_pipe_[2] = {-1, -1};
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
    // Asks the window to close, as a window manager's close button does.
    void RequestClose(Window window);

  private:
    std::optional<Window> Find(Window under, const std::string& title);
    std::string Title(Window window);

    _XDisplay* display_;
};

}  // namespace kvo::testing
