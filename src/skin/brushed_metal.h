// The fine horizontal grain of brushed metal, worked into pixels already painted.
#pragma once

#include <QImage>
#include <QPainterPath>

namespace velmo::skin {

// Lightens and darkens the pixels inside the area in streaks along the rows, by up to
// strength levels. The grain comes from a fixed seed, so every run draws the same bitmap.
void BrushMetal(QImage& image, const QPainterPath& area, int strength);

}  // namespace velmo::skin
