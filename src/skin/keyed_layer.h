// Artwork painted on a transparent layer and then laid on a key colour that stays see-through.
#pragma once

#include <QColor>
#include <QImage>
#include <QSize>

namespace velmo::skin {

// A fully transparent premultiplied layer to paint a bitmap's artwork on: size logical pixels,
// each made of scale x scale pixels of the layer, painted on in logical coordinates.
QImage NewArtLayer(QSize size, int scale);

// The layer laid over the key colour. Pixels the artwork barely touches become exactly the key,
// so an antialiased rim does not grow a faint halo; every other pixel is kept off the key
// (a pure key pixel inside the artwork would punch a hole in it).
QImage FlattenOnKey(const QImage& layer, QColor key);

// A layer drawn at a whole multiple of shape's size, laid over the key colour so that it is
// the key exactly where shape, nearest-neighbour enlarged, is: the window's outline and what
// takes the mouse stay those of shape, and no key pixel shows inside them.
QImage FlattenOnKeyLike(const QImage& layer, QColor key, const QImage& shape);

}  // namespace velmo::skin
