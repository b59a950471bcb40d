#include "skin/shading.h"

#include <QLinearGradient>
#include <QPainterPathStroker>
#include <QRadialGradient>

#include <algorithm>

namespace velmo::skin {

namespace {

QColor WithAlpha(QColor colour, int alpha) {
    colour.setAlpha(alpha);
    return colour;
}

}  // namespace

QPainterPath RoundedPath(const QRectF& rect, qreal radius) {
    QPainterPath path;
    path.addRoundedRect(rect, radius, radius);
    return path;
}

QPainterPath Grown(const QPainterPath& shape, qreal by) {
    QPainterPathStroker stroker;
    stroker.setWidth(2 * by);
    stroker.setJoinStyle(Qt::RoundJoin);
    stroker.setCapStyle(Qt::RoundCap);
    return stroker.createStroke(shape).united(shape).simplified();
}

void PaintSocket(QPainter& painter, const QPainterPath& recess) {
    const QRectF box = recess.boundingRect();
    QLinearGradient fall(box.topLeft(), box.bottomLeft());
    fall.setColorAt(0.0, QColor(88, 92, 100));
    fall.setColorAt(0.5, QColor(150, 154, 162));
    fall.setColorAt(1.0, QColor(250, 251, 252));
    painter.fillPath(recess, fall);
}

void PaintGlossyBall(QPainter& painter, const QRectF& bounds, const Tint& tint) {
    const qreal rx = bounds.width() / 2;
    const qreal ry = bounds.height() / 2;
    painter.save();
    // Drawn on a unit circle and stretched to the bounds, so oval balls shade like round ones.
    painter.translate(bounds.center());
    painter.scale(rx, ry);
    painter.setPen(Qt::NoPen);

    painter.setBrush(tint.rim);
    painter.drawEllipse(QPointF(0, 0), 1.0, 1.0);

    const qreal inX = 1 - 1 / rx;
    const qreal inY = 1 - 1 / ry;
    QPainterPath glass;
    glass.addEllipse(QPointF(0, 0), inX, inY);

    QRadialGradient body(QPointF(0, 0.1), 1.0, QPointF(-0.3, -0.45));
    body.setColorAt(0.0, tint.highlight);
    body.setColorAt(0.38, tint.body);
    body.setColorAt(0.78, tint.shade);
    body.setColorAt(1.0, tint.rim);
    painter.fillPath(glass, body);

    painter.setClipPath(glass);
    QRadialGradient glow(QPointF(0, 0.8), 0.72);
    glow.setColorAt(0.0, WithAlpha(tint.glow, 225));
    glow.setColorAt(1.0, WithAlpha(tint.glow, 0));
    painter.fillRect(QRectF(-1, 0, 2, 1), glow);

    const QRectF spot(-0.6, -0.92, 1.2, 0.78);
    QLinearGradient shine(spot.topLeft(), spot.bottomLeft());
    shine.setColorAt(0.0, QColor(255, 255, 255, 245));
    shine.setColorAt(1.0, QColor(255, 255, 255, 12));
    painter.setBrush(shine);
    painter.drawEllipse(spot);
    painter.restore();
}

void PaintGlossyBar(QPainter& painter, const QRectF& rect, qreal radius, const Tint& tint) {
    painter.fillPath(RoundedPath(rect, radius), tint.rim);
    const QRectF glass = rect.adjusted(1, 1, -1, -1);
    const bool upright = rect.height() > rect.width();
    QLinearGradient across(glass.topLeft(), upright ? glass.topRight() : glass.bottomLeft());
    if (upright) {
        across.setColorAt(0.0, tint.shade);
        across.setColorAt(0.3, tint.highlight);
        across.setColorAt(0.6, tint.body);
        across.setColorAt(1.0, tint.shade);
    } else {
        across.setColorAt(0.0, tint.highlight);
        across.setColorAt(0.48, tint.body);
        across.setColorAt(0.55, tint.shade);
        across.setColorAt(0.85, tint.body);
        across.setColorAt(1.0, tint.glow);
    }
    painter.fillPath(RoundedPath(glass, std::max<qreal>(radius - 1, 0)), across);
}

void PaintSheen(QPainter& painter, const QRectF& area, qreal radius, int topAlpha,
                int bottomAlpha) {
    QLinearGradient fade(area.topLeft(), area.bottomLeft());
    fade.setColorAt(0.0, QColor(255, 255, 255, topAlpha));
    fade.setColorAt(1.0, QColor(255, 255, 255, bottomAlpha));
    painter.fillPath(RoundedPath(area, radius), fade);
}

}  // namespace velmo::skin
