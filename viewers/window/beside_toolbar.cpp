#include "beside_toolbar.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWindow>
#include <cstdlib>

#include "channel/toolbar_frame.h"

namespace velmo {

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
    const ScreenPoint spot = PlaceBesideFrame(*frame, window.width(), window.height(),
                                              {area.x(), area.y(), area.width(), area.height()});
    window.setPosition(spot.x, spot.y);
}

}  // namespace velmo
