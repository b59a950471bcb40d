#include "skin/skin_preview.h"

#include <QDir>
#include <QPainter>

namespace velmo::skin {

namespace {

struct Placed {
    const char* file;
    QPoint place;
    bool keyedByCorner;  // false: black is the key (the window's own key colour)
};

const Placed kLayers[] = {
    {"background.bmp", {8, 2}, false}, {"filename.bmp", {8, 2}, false},
    {"slider.bmp", {46, 78}, true},    {"volume.bmp", {140, 150}, true},
    {"strip3d.bmp", {59, 176}, true},
};

QImage WithoutKey(const QImage& bitmap, bool keyedByCorner) {
    QImage out = bitmap.convertToFormat(QImage::Format_ARGB32);
    const QRgb key = keyedByCorner ? out.pixel(0, out.height() - 1) : qRgb(0, 0, 0);
    for (int y = 0; y < out.height(); ++y) {
        auto* row = reinterpret_cast<QRgb*>(out.scanLine(y));
        for (int x = 0; x < out.width(); ++x) {
            if (row[x] == key) {
                row[x] = qRgba(0, 0, 0, 0);
            }
        }
    }
    return out;
}

}  // namespace

QImage ComposePreview(const QString& folder) {
    QImage window(337, 244, QImage::Format_RGB32);
    window.fill(Qt::black);
    QPainter painter(&window);
    for (const Placed& layer : kLayers) {
        const QImage bitmap(QDir(folder).filePath(QString::fromLatin1(layer.file)));
        if (bitmap.isNull()) {
            return {};
        }
        painter.drawImage(layer.place, WithoutKey(bitmap, layer.keyedByCorner));
    }
    return window;
}

}  // namespace velmo::skin
