// The 3D strip: four pearl-grey pads hanging below the capsule, one under each tool's symbol.
#include <QLinearGradient>
#include <QPainter>

#include "skin/keyed_layer.h"
#include "skin/shading.h"
#include "skin/skin_art.h"

namespace velmo::skin {

namespace {

// Window pixels; the bitmap is drawn at window (59, 176), just under the capsule's rim.
const QPointF kDrawingPlace(59, 176);
// Under the material, texture, effects and environment symbols.
const QRectF kPads[] = {
    {59.5, 176.5, 55, 35}, {117.5, 176.5, 48, 35}, {170.5, 176.5, 47, 35}, {220.5, 176.5, 57, 35}};

void PaintPad(QPainter& painter, const QRectF& pad) {
    PaintGlossyBar(painter, pad, 9, kPearl);
    // The capsule's shadow across the top of the pad.
    QLinearGradient shadow(pad.topLeft(), pad.topLeft() + QPointF(0, 7));
    shadow.setColorAt(0.0, QColor(40, 42, 48, 120));
    shadow.setColorAt(1.0, QColor(40, 42, 48, 0));
    painter.fillPath(RoundedPath(pad.adjusted(1, 1, -1, -1), 8), shadow);
    PaintSheen(painter, QRectF(pad.left() + 4, pad.top() + 5, pad.width() - 8, 11), 5, 150, 0);
}

}  // namespace

QImage DrawStrip3D(int scale) {
    QImage layer = NewArtLayer({219, 36}, scale);
    QPainter painter(&layer);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.translate(-kDrawingPlace);
    for (const QRectF& pad : kPads) {
        PaintPad(painter, pad);
    }
    painter.end();
    return layer;
}

}  // namespace velmo::skin
