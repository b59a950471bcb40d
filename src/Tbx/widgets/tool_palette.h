// How a tool window tells the desktop what it is.
#pragma once

#include <QWindow>

namespace velmo {

// Declares the native window a toolbar's palette to an X11 window manager, which then draws no
// minimise or maximise button in its caption and leaves the room to the title. Call it for each
// native window before it is mapped; elsewhere it does nothing.
void DeclareToolPalette(WId window);

}  // namespace velmo
