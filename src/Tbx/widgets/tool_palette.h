// How a tool window tells the desktop what it is.
#pragma once

class QWidget;

namespace velmo {

// Declares the window a toolbar's palette to an X11 window manager, which then draws no
// minimise or maximise button in its caption and leaves the room to the title. Call it once the
// native window exists and before it is first shown; elsewhere it does nothing.
void DeclareToolPalette(QWidget& window);

}  // namespace velmo
