#include "support/x_display.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <poll.h>
#include <unistd.h>

#include <memory>
#include <stdexcept>
#include <thread>

#include "support/waiting.h"

namespace kvo::testing {

namespace {

constexpr auto kServerStart = std::chrono::seconds(10);

// Creates the pipe on which Xvfb names its display, before the server is started.
const int* ReadyPipe(int (&ends)[2]) {
    if (::pipe(ends) != 0) {
        throw std::runtime_error("cannot make a pipe for Xvfb");
    }
    return ends;
}

std::string ReadDisplayNumber(int (&ends)[2]) {
    ::close(ends[1]);
    std::string number;
    pollfd wait{ends[0], POLLIN, 0};
    char c = 0;
    const auto deadline = std::chrono::steady_clock::now() + kServerStart;
    while (std::chrono::steady_clock::now() < deadline && ::poll(&wait, 1, 100) >= 0) {
        if ((wait.revents & (POLLIN | POLLHUP)) == 0) {
            continue;
        }
        if (::read(ends[0], &c, 1) != 1 || c == '\n') {
            break;
        }
        number += c;
    }
    ::close(ends[0]);
    if (number.empty()) {
        throw std::runtime_error("Xvfb did not start");
    }
    return ":" + number;
}

// A window may go between finding it and asking for its title; that is no failure.
int IgnoreErrors(Display*, XErrorEvent*) {
    return 0;
}

struct XFreeing {
    void operator()(unsigned char* data) const { XFree(data); }
};

// A window's property as Xlib hands it over: 8-bit items as bytes, 32-bit items as longs.
struct Property {
    std::unique_ptr<unsigned char, XFreeing> data;
    unsigned long count = 0;
    int format = 0;
};

Property ReadProperty(Display* display, ::Window window, const char* name, Atom type, long length) {
    Atom actual = 0;
    unsigned long after = 0;
    unsigned char* data = nullptr;
    Property property;
    // A failed read leaves data as it was: nothing.
    XGetWindowProperty(display, window, XInternAtom(display, name, False), 0, length, False, type,
                       &actual, &property.format, &property.count, &after, &data);
    property.data.reset(data);
    return property;
}

}  // namespace

XvfbRun::XvfbRun()
    : server_({"/usr/bin/Xvfb", "-displayfd", std::to_string(ReadyPipe(readyPipe_)[1]), "-screen",
               "0", "1280x800x24", "-nolisten", "tcp", "-noreset"},
              {}),
      display_(ReadDisplayNumber(readyPipe_)) {}

XDisplay::XDisplay(const std::string& name) : display_(XOpenDisplay(name.c_str())) {
    if (display_ == nullptr) {
        throw std::runtime_error("cannot open X display " + name);
    }
    XSetErrorHandler(IgnoreErrors);
}

XDisplay::~XDisplay() {
    XCloseDisplay(display_);
}

std::string XDisplay::Title(Window window) {
    const auto title = ReadProperty(display_, window, "_NET_WM_NAME",
                                    XInternAtom(display_, "UTF8_STRING", False), 1024);
    return title.data ? std::string(reinterpret_cast<const char*>(title.data.get()), title.count)
                      : std::string();
}

std::optional<long> XDisplay::Pid(Window window) {
    const auto pid = ReadProperty(display_, window, "_NET_WM_PID", XA_CARDINAL, 1);
    if (!pid.data || pid.format != 32 || pid.count != 1) {
        return std::nullopt;
    }
    // Xlib hands 32-bit items over as longs.
    return *reinterpret_cast<const long*>(pid.data.get());
}

std::optional<XDisplay::Window> XDisplay::Find(Window under,
                                               const std::function<bool(Window)>& matches) {
    if (matches(under)) {
        return under;
    }
    ::Window root = 0;
    ::Window parent = 0;
    ::Window* children = nullptr;
    unsigned int count = 0;
    std::optional<Window> found;
    if (XQueryTree(display_, under, &root, &parent, &children, &count) != 0) {
        for (unsigned int i = 0; i < count && !found; ++i) {
            found = Find(children[i], matches);
        }
    }
    if (children != nullptr) {
        XFree(children);
    }
    return found;
}

std::optional<XDisplay::Window> XDisplay::Find(const std::string& title) {
    return Find(DefaultRootWindow(display_), [&](Window window) { return Title(window) == title; });
}

std::optional<XDisplay::Window> XDisplay::AnyWindowOf(long pid) {
    return Find(DefaultRootWindow(display_), [&](Window window) { return Pid(window) == pid; });
}

std::optional<XDisplay::Window> XDisplay::WaitForWindow(const std::string& title,
                                                        std::chrono::milliseconds timeout) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    for (;;) {
        if (auto window = Find(title)) {
            return window;
        }
        if (std::chrono::steady_clock::now() >= deadline) {
            return std::nullopt;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}

bool XDisplay::WaitUntilGone(const std::string& title, std::chrono::milliseconds timeout) {
    return velmo::test::Eventually([&] { return !Find(title); }, timeout);
}

void XDisplay::RequestClose(Window window) {
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(display_, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(XInternAtom(display_, "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    XSendEvent(display_, window, False, NoEventMask, &event);
    XFlush(display_);
}

bool XDisplay::Viewable(Window window) {
    XWindowAttributes attributes{};
    return XGetWindowAttributes(display_, window, &attributes) != 0 &&
           attributes.map_state == IsViewable;
}

bool XDisplay::WaitUntilShown(Window window, std::chrono::milliseconds timeout) {
    return velmo::test::Eventually([&] { return Viewable(window); }, timeout);
}

bool XDisplay::WaitUntilHidden(Window window, std::chrono::milliseconds timeout) {
    return velmo::test::Eventually([&] { return !Viewable(window); }, timeout);
}

bool XDisplay::Managed() {
    const Atom check = XInternAtom(display_, "_NET_SUPPORTING_WM_CHECK", False);
    Atom type = 0;
    int format = 0;
    unsigned long count = 0;
    unsigned long left = 0;
    unsigned char* data = nullptr;
    const bool found =
        XGetWindowProperty(display_, DefaultRootWindow(display_), check, 0, 1, False,
                           AnyPropertyType, &type, &format, &count, &left, &data) == Success &&
        count == 1;
    if (data != nullptr) {
        XFree(data);
    }
    return found;
}

std::pair<int, int> XDisplay::Place(Window window) {
    int x = 0;
    int y = 0;
    ::Window child = 0;
    XTranslateCoordinates(display_, window, DefaultRootWindow(display_), 0, 0, &x, &y, &child);
    return {x, y};
}

std::pair<int, int> XDisplay::Size(Window window) {
    XWindowAttributes attributes{};
    if (XGetWindowAttributes(display_, window, &attributes) == 0) {
        return {0, 0};
    }
    return {attributes.width, attributes.height};
}

bool XDisplay::WaitForSize(Window window, std::pair<int, int> size,
                           std::chrono::milliseconds timeout) {
    return velmo::test::Eventually([&] { return Size(window) == size; }, timeout);
}

std::vector<std::uint32_t> XDisplay::Row(Window window, int y) {
    const auto [width, height] = Size(window);
    std::vector<std::uint32_t> row;
    if (y < 0 || y >= height) {
        return row;
    }
    XImage* image =
        XGetImage(display_, window, 0, y, static_cast<unsigned>(width), 1, AllPlanes, ZPixmap);
    if (image == nullptr) {
        return row;
    }
    for (int x = 0; x < width; ++x) {
        row.push_back(static_cast<std::uint32_t>(XGetPixel(image, x, 0) & 0xFFFFFF));
    }
    XDestroyImage(image);
    return row;
}

}  // namespace kvo::testing
