// The name plate: a light-framed blue display that sits on top of the capsule in audio mode.
#include <QLinearGradient>
#include <QPainter>

#include "skin/keyed_layer.h"
#include "skin/shading.h"
#include "skin/skin_art.h"

namespace velmo::skin {

namespace {

// Window pixels; the bitmap is drawn at window (8, 2), so the bar's foot overlaps the capsule.
const QPointF kDrawingPlace(8, 2);
const QRectF kBar(54, 39, 225, 28);
const QRectF kDisplay(58, 42.5, 217, 21);

void PaintFrame(QPainter& painter) {
    painter.fillPath(RoundedPath(kBar, 8), QColor(62, 70, 88));
    const QRectF frame = kBar.adjusted(1, 1, -1, -1);
    QLinearGradient metal(frame.topLeft(), frame.bottomLeft());
    metal.setColorAt(0.0, QColor(252, 253, 254));
    metal.setColorAt(0.5, QColor(214, 220, 230));
    metal.setColorAt(1.0, QColor(240, 243, 247));
    painter.fillPath(RoundedPath(frame, 7), metal);
}

void PaintDisplay(QPainter& painter) {
    painter.fillPath(RoundedPath(kDisplay.adjusted(-1, -1, 1, 1), 5.5), QColor(40, 70, 130));
    QLinearGradient glow(kDisplay.topLeft(), kDisplay.bottomLeft());
    glow.setColorAt(0.0, QColor(132, 178, 238));
    glow.setColorAt(0.25, QColor(170, 208, 250));
    glow.setColorAt(1.0, QColor(112, 162, 234));
    painter.fillPath(RoundedPath(kDisplay, 4.5), glow);
    PaintSheen(painter, QRectF(kDisplay.left() + 3, kDisplay.top() + 1, kDisplay.width() - 6, 8),
               3.5, 120, 15);
}

}  // namespace

QImage DrawFileNamePlate(int scale) {
    QImage layer = NewArtLayer({320, 65}, scale);
    QPainter painter(&layer);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.translate(-kDrawingPlace);
    PaintFrame(painter);
    PaintDisplay(painter);
    painter.end();
    return layer;
}

}  // namespace velmo::skin
