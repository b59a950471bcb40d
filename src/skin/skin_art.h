// The artwork of the five skin bitmaps, each returned at its own size on its own key colour.
#pragma once

#include <QImage>

namespace velmo::skin {

// background.bmp, 320 x 240 on black: the silver capsule with its tracks, balls and pads.
QImage DrawBackground();

// filename.bmp, 320 x 65 on black: the blue name plate above the capsule.
QImage DrawFileNamePlate();

// slider.bmp, 28 x 15 on white: the seek thumb.
QImage DrawSeekThumb();

// volume.bmp, 10 x 20 on white: the volume thumb.
QImage DrawVolumeThumb();

// strip3d.bmp, 219 x 36 on white: the four pads of the 3D tools.
QImage DrawStrip3D();

}  // namespace velmo::skin
