// Moving the frameless toolbar by its skin: the window's centre follows the cursor.
#include <QGuiApplication>
#include <QWindow>

#include "Tbx/main.h"

namespace velmo {

void TfTbx::imgBackgroundMouseDown() {
    state_.WindowDragging = true;
}

void TfTbx::imgBackgroundMouseUp() {
    state_.WindowDragging = false;
    // The drag's end: modules find the toolbar where it now stands from this moment on.
    frameFile_.Write();
}

void TfTbx::imgBackgroundMouseMove(const QPoint& cursorOnScreen) {
    Drag(cursorOnScreen);
}

void TfTbx::Drag(const QPoint& cursorOnScreen) {
    if (!state_.WindowDragging) {
        return;
    }
    // Wayland ignores a client's own move: the compositor takes the drag over from here.
    if (QGuiApplication::platformName().startsWith(QStringLiteral("wayland")) &&
        windowHandle() != nullptr) {
        state_.WindowDragging = false;
        windowHandle()->startSystemMove();
        return;
    }
    move(cursorOnScreen.x() - width() / 2, cursorOnScreen.y() - height() / 2);
}

}  // namespace velmo
