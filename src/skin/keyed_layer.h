// Artwork painted on a transparent layer and then laid on a key colour that stays see-through.
#pragma once

#include <QColor>
#include <QImage>
#include <QSize>

namespace velmo::skin {

// A fully transparent premultiplied layer to paint a bitmap's artwork on.
QImage NewArtLayer(QSize size);

// The layer laid over the key colour. Pixels the artwork barely touches become exactly the key,
// so an antialiased rim does not grow a faint halo; every other pixel is kept off the key
// (a pure key pixel inside the artwork would punch a hole in it).
QImage FlattenOnKey(const QImage& layer, QColor key);

}  // namespace velmo::skin
