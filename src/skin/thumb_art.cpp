// The two thumbs: glossy green glass, a pill for seeking and an upright bar for the volume.
#include <QLineF>
#include <QPainter>
#include <QPen>

#include "skin/keyed_layer.h"
#include "skin/shading.h"
#include "skin/skin_art.h"

namespace velmo::skin {

namespace {

// A pair of grooves across the middle, where a finger would grip.
void PaintGrip(QPainter& painter, const QLineF& first, const QLineF& second, QPointF lipOffset) {
    for (const QLineF& groove : {first, second}) {
        painter.setPen(QPen(QColor(12, 90, 24, 170), 1));
        painter.drawLine(groove);
        painter.setPen(QPen(QColor(215, 255, 200, 170), 1));
        painter.drawLine(groove.translated(lipOffset));
    }
}

QImage DrawThumb(int scale, QSize size, qreal radius, const QLineF& groove, QPointF step,
                 QPointF lip) {
    QImage layer = NewArtLayer(size, scale);
    QPainter painter(&layer);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF rect(0.5, 0.5, size.width() - 1, size.height() - 1);
    PaintGlossyBar(painter, rect, radius, kGreen);
    PaintSheen(painter, QRectF(2.5, 1.5, rect.width() - 4, rect.height() * 0.4), radius * 0.6, 200,
               30);
    PaintGrip(painter, groove, groove.translated(step), lip);
    painter.end();
    return layer;
}

}  // namespace

QImage DrawSeekThumb(int scale) {
    return DrawThumb(scale, {28, 15}, 7, QLineF(12.5, 5, 12.5, 11), {3, 0}, {1, 0});
}

QImage DrawVolumeThumb(int scale) {
    return DrawThumb(scale, {10, 20}, 4, QLineF(2.5, 9.5, 7.5, 9.5), {0, 3}, {0, 1});
}

}  // namespace velmo::skin
