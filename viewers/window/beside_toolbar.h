// Where a module's window goes: beside the toolbar as it stands now, never over it.
#pragma once

#include <QMargins>
#include <QRect>
#include <QSize>
#include <optional>

#include "runtime/toolbar_frame.h"

class QScreen;

namespace velmo {

// The toolbar's frame now: from the file the toolbar keeps current, else from the frame it had
// when it started the module; nothing when it told neither or a file holds anything else.
std::optional<ScreenRect> CurrentToolbarFrame();

// The whole frame, decorations of margins included, of a window for a picture of that size:
// beside the toolbar's current frame within its screen's work area, scaled down to fit there;
// nothing when the toolbar's frame is not known.
std::optional<QRect> FrameBesideToolbar(QSize picture, const QMargins& margins);

// The picture scaled down, keeping its shape, to fit with margins into the screen's work area.
QSize FittedToScreen(QSize picture, const QMargins& margins, const QScreen* screen);

}  // namespace velmo
