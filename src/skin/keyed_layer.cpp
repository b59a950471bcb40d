#include "skin/keyed_layer.h"

namespace velmo::skin {

namespace {

// Coverage below this leaves the key: the window's shape is all or nothing per pixel.
constexpr int kLeastCoverage = 96;

int Over(int premultiplied, int alpha, int key) {
    return premultiplied + (key * (255 - alpha) + 127) / 255;
}

int OffKey(int channel) {
    return channel < 128 ? channel + 1 : channel - 1;
}

QRgb OverKey(QRgb art, QRgb key) {
    const int alpha = qAlpha(art);
    const QRgb pixel =
        qRgb(Over(qRed(art), alpha, qRed(key)), Over(qGreen(art), alpha, qGreen(key)),
             Over(qBlue(art), alpha, qBlue(key)));
    if ((pixel & RGB_MASK) != (key & RGB_MASK)) {
        return pixel;
    }
    return qRgb(OffKey(qRed(pixel)), OffKey(qGreen(pixel)), OffKey(qBlue(pixel)));
}

// Every pixel of the layer over the key, or the key itself where isKey(x, y, art pixel) says.
template <typename IsKey>
QImage Flatten(const QImage& layer, QColor key, IsKey isKey) {
    const QImage art = layer.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    const QRgb keyRgb = key.rgb();
    QImage out(art.size(), QImage::Format_RGB32);
    for (int y = 0; y < art.height(); ++y) {
        const auto* in = reinterpret_cast<const QRgb*>(art.constScanLine(y));
        auto* row = reinterpret_cast<QRgb*>(out.scanLine(y));
        for (int x = 0; x < art.width(); ++x) {
            row[x] = isKey(x, y, in[x]) ? keyRgb : OverKey(in[x], keyRgb);
        }
    }
    return out;
}

}  // namespace

QImage NewArtLayer(QSize size, int scale) {
    QImage layer(size * scale, QImage::Format_ARGB32_Premultiplied);
    layer.setDevicePixelRatio(scale);
    layer.fill(Qt::transparent);
    return layer;
}

QImage FlattenOnKey(const QImage& layer, QColor key) {
    return Flatten(layer, key, [](int, int, QRgb art) { return qAlpha(art) < kLeastCoverage; });
}

QImage FlattenOnKeyLike(const QImage& layer, QColor key, const QImage& shape) {
    const int scale = layer.width() / shape.width();
    const QRgb keyRgb = key.rgb() & RGB_MASK;
    return Flatten(layer, key, [&](int x, int y, QRgb) {
        return (shape.pixel(x / scale, y / scale) & RGB_MASK) == keyRgb;
    });
}

}  // namespace velmo::skin
