// The artwork of the five skin bitmaps, each painted on a transparent layer (keyed_layer.h) at
// its own size times scale: 1 for the bitmaps themselves, 2 for their crisp high-density twins.
#pragma once

#include <QImage>

namespace velmo::skin {

// background.bmp, 320 x 240 on black: the silver capsule with its tracks, balls and pads.
QImage DrawBackground(int scale);

// filename.bmp, 320 x 65 on black: the blue name plate above the capsule.
QImage DrawFileNamePlate(int scale);

// slider.bmp, 28 x 15 on white: the seek thumb.
QImage DrawSeekThumb(int scale);

// volume.bmp, 10 x 20 on white: the volume thumb.
QImage DrawVolumeThumb(int scale);

// strip3d.bmp, 219 x 36 on white: the four pads of the 3D tools.
QImage DrawStrip3D(int scale);

}  // namespace velmo::skin
