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

}  // namespace

QImage NewArtLayer(QSize size) {
    QImage layer(size, QImage::Format_ARGB32_Premultiplied);
    layer.fill(Qt::transparent);
    return layer;
}

QImage FlattenOnKey(const QImage& layer, QColor key) {
    const QImage art = layer.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    const QRgb keyRgb = key.rgb();
    QImage out(art.size(), QImage::Format_RGB32);
    for (int y = 0; y < art.height(); ++y) {
        const auto* in = reinterpret_cast<const QRgb*>(art.constScanLine(y));
        auto* row = reinterpret_cast<QRgb*>(out.scanLine(y));
        for (int x = 0; x < art.width(); ++x) {
            const int alpha = qAlpha(in[x]);
            if (alpha < kLeastCoverage) {
                row[x] = keyRgb;
                continue;
            }
            QRgb pixel = qRgb(Over(qRed(in[x]), alpha, qRed(keyRgb)),
                              Over(qGreen(in[x]), alpha, qGreen(keyRgb)),
                              Over(qBlue(in[x]), alpha, qBlue(keyRgb)));
            if ((pixel & RGB_MASK) == (keyRgb & RGB_MASK)) {
                pixel = qRgb(OffKey(qRed(pixel)), OffKey(qGreen(pixel)), OffKey(qBlue(pixel)));
            }
            row[x] = pixel;
        }
    }
    return out;
}

}  // namespace velmo::skin
