#include "skin/icon_art.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>

#include "skin/shading.h"

namespace velmo::skin {

namespace {

// Drawn on a 128-unit square and scaled to the wanted size.
constexpr qreal kDesign = 128;
const QRectF kDisc(4, 4, 120, 120);
const QRectF kBall(22, 22, 84, 84);

QLinearGradient Down(const QRectF& box, std::initializer_list<std::pair<qreal, QColor>> stops) {
    QLinearGradient gradient(box.topLeft(), box.bottomLeft());
    for (const auto& [at, colour] : stops) {
        gradient.setColorAt(at, colour);
    }
    return gradient;
}

// The capsule's shell in miniature: dark outline, polished chamfer, brushed face.
void PaintDisc(QPainter& painter) {
    QPainterPath outline;
    outline.addEllipse(kDisc);
    painter.fillPath(outline, Down(kDisc, {{0.0, {120, 124, 132}}, {1.0, {38, 40, 45}}}));
    QPainterPath chamfer;
    chamfer.addEllipse(kDisc.adjusted(2, 2, -2, -2));
    painter.fillPath(chamfer, Down(kDisc, {{0.0, {252, 252, 253}},
                                           {0.3, {214, 217, 222}},
                                           {0.68, {138, 142, 150}},
                                           {1.0, {236, 238, 241}}}));
    QPainterPath face;
    face.addEllipse(kDisc.adjusted(7, 7, -7, -7));
    painter.fillPath(face, Down(kDisc, {{0.0, {236, 238, 241}},
                                        {0.4, {212, 215, 220}},
                                        {0.52, {180, 184, 191}},
                                        {0.56, {192, 196, 202}},
                                        {0.85, {214, 217, 221}},
                                        {1.0, {228, 230, 234}}}));
}

// The play triangle, white with a faint dark edge so it reads on the green glass.
void PaintPlayGlyph(QPainter& painter) {
    const QPolygonF triangle({{52, 42}, {52, 86}, {90, 64}});
    QPainterPath glyph;
    glyph.addPolygon(triangle);
    glyph.closeSubpath();
    painter.setPen(QPen(QColor(10, 75, 18, 170), 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.setBrush(QColor(255, 255, 255));
    painter.drawPath(glyph);
}

}  // namespace

QImage DrawIcon(int size) {
    QImage icon(size, size, QImage::Format_ARGB32_Premultiplied);
    icon.fill(Qt::transparent);
    QPainter painter(&icon);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.scale(size / kDesign, size / kDesign);
    PaintDisc(painter);
    QPainterPath recess;
    recess.addEllipse(kBall.adjusted(-4, -4, 4, 4));
    PaintSocket(painter, recess);
    PaintGlossyBall(painter, kBall, kGreen);
    PaintPlayGlyph(painter);
    painter.end();
    return icon.convertToFormat(QImage::Format_ARGB32);
}

}  // namespace velmo::skin
