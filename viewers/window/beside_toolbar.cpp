#include "beside_toolbar.h"

#include <QGuiApplication>
#include <QMargins>
#include <QScreen>
#include <QWindow>
#include <cstdlib>

#include "runtime/toolbar_frame.h"

namespace velmo {

namespace {

// A window not shown yet has no frame; room for a usual window manager's title and borders.
const QMargins kFrameAllowance(8, 32, 8, 8);

}  // namespace

void PlaceBesideToolbar(QWindow& window) {
    const char* text = std::getenv(kToolbarFrameVariable);
    const auto frame = ReadToolbarFrame(text == nullptr ? "" : text);
    if (!frame) {
        return;
    }
    const QRect toolbar(frame->x, frame->y, frame->width, frame->height);
    const QScreen* screen = QGuiApplication::screenAt(toolbar.center());
    if (screen == nullptr) {
        screen = QGuiApplication::primaryScreen();
    }
    if (screen == nullptr) {
        return;
    }
    const QRect area = screen->availableGeometry();
    // The whole frame goes beside the toolbar: the window manager draws it around the window,
    // and a window placed by its inside alone would have its border over the toolbar.
    const QMargins margins =
        window.frameMargins().isNull() ? kFrameAllowance : window.frameMargins();
    const QSize outside = window.size().grownBy(margins);
    const ScreenPoint spot = PlaceBesideFrame(*frame, outside.width(), outside.height(),
                                              {area.x(), area.y(), area.width(), area.height()});
    window.setFramePosition(QPoint(spot.x, spot.y));
}

}  // namespace velmo
