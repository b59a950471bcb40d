// A picture of the toolbar's skin as the window shows it, built from the bitmaps in a folder.
#pragma once

#include <QImage>
#include <QString>

namespace velmo::skin {

// The 337 x 244 window on black with every bitmap at its drawing place and its key left out:
// the background and the name plate, both thumbs at their start places, and the 3D strip.
// A null image when a bitmap cannot be read.
QImage ComposePreview(const QString& folder);

}  // namespace velmo::skin
