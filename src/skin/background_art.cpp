// The skin proper: a brushed silver capsule with the seek track, volume wedge and buttons' glass.
#include <QLinearGradient>
#include <QPainter>
#include <QPolygonF>

#include <initializer_list>
#include <iterator>
#include <utility>

#include "skin/brushed_metal.h"
#include "skin/keyed_layer.h"
#include "skin/shading.h"
#include "skin/skin_art.h"

namespace velmo::skin {

namespace {

// Places are window pixels; the bitmap is drawn at window (8, 2).
const QPointF kDrawingPlace(8, 2);
const QRectF kCapsule(12, 65, 309, 114);
const QRectF kSeekTrack(47, 81, 236, 7);

struct Ball {
    QPointF centre;
    qreal radius;
    Tint tint;
};

// Play, stop, last, next and open.
const Ball kButtonBalls[] = {
    {{71, 136.5}, 26, kGreen},    {{129.5, 127}, 18.5, kGreen}, {{181.5, 125.5}, 18.5, kGreen},
    {{228, 125.5}, 18.5, kGreen}, {{278, 137}, 15, kGreen},
};

// Minimise, maximise, exit; they share one recess.
const QRectF kWindowDots[] = {{257, 99, 12, 12}, {277, 99.5, 10, 10}, {293, 99, 12, 12}};
const Tint kWindowDotTints[] = {kBlue, kBlue, kRed};
const QRectF kWindowDotRecess(254.5, 96.5, 53, 16);

// Repeat, save, options; they share one recess.
const QRectF kPanelPads[] = {{191, 153, 21, 15}, {213, 153, 19, 15}, {233, 153, 20, 15}};
const QRectF kPanelPadRecess(188.5, 150.5, 67, 20);

QPainterPath CapsulePath(qreal inset) {
    const QRectF rect = kCapsule.adjusted(inset, inset, -inset, -inset);
    return RoundedPath(rect, rect.height() / 2);
}

// The brushed face inside the polished chamfer.
QPainterPath FacePath() {
    return CapsulePath(4);
}

QLinearGradient DownCapsule(std::initializer_list<std::pair<qreal, QColor>> stops) {
    QLinearGradient gradient(kCapsule.topLeft(), kCapsule.bottomLeft());
    for (const auto& [at, colour] : stops) {
        gradient.setColorAt(at, colour);
    }
    return gradient;
}

void PaintShell(QPainter& painter) {
    painter.fillPath(CapsulePath(0), DownCapsule({{0.0, {120, 124, 132}}, {1.0, {38, 40, 45}}}));
    painter.fillPath(CapsulePath(1.5), DownCapsule({{0.0, {252, 252, 253}},
                                                    {0.3, {214, 217, 222}},
                                                    {0.68, {138, 142, 150}},
                                                    {1.0, {236, 238, 241}}}));
    painter.fillPath(FacePath(), DownCapsule({{0.0, {236, 238, 241}},
                                              {0.4, {212, 215, 220}},
                                              {0.52, {180, 184, 191}},
                                              {0.56, {192, 196, 202}},
                                              {0.85, {214, 217, 221}},
                                              {1.0, {228, 230, 234}}}));
}

void PaintFaceLight(QPainter& painter) {
    painter.setPen(QPen(QColor(110, 114, 122, 150), 1));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(CapsulePath(4.5));
    painter.setPen(Qt::NoPen);
    // The broad reflection of a window light across the upper half of the face.
    PaintSheen(painter, QRectF(24, 69.5, 285, 44), 22, 150, 0);
}

void PaintSeekTrack(QPainter& painter) {
    const qreal radius = kSeekTrack.height() / 2;
    PaintSocket(painter, Grown(RoundedPath(kSeekTrack, radius), 2));
    PaintGlossyBar(painter, kSeekTrack, radius, kRed);
    PaintSheen(painter, QRectF(50, 81.8, 230, 2.6), 1.3, 170, 30);
}

// The volume ramp: three pixels high at its left end, seventeen at its right, resting on row 169.
void PaintVolumeWedge(QPainter& painter) {
    const QPolygonF outer({{117, 167}, {163, 153}, {163, 170}, {117, 170}});
    const QPolygonF inner({{118, 167.75}, {162, 154.35}, {162, 169}, {118, 169}});
    QPainterPath wedge;
    wedge.addPolygon(outer);
    wedge.closeSubpath();
    QPainterPath glass;
    glass.addPolygon(inner);
    glass.closeSubpath();

    PaintSocket(painter, Grown(wedge, 2));
    painter.fillPath(wedge, kRed.rim);
    QLinearGradient paling(QPointF(118, 0), QPointF(162, 0));
    paling.setColorAt(0.0, QColor(212, 28, 30));
    paling.setColorAt(0.5, QColor(242, 92, 112));
    paling.setColorAt(1.0, QColor(255, 172, 196));
    painter.fillPath(glass, paling);
    QLinearGradient lit(QPointF(0, 153), QPointF(0, 169));
    lit.setColorAt(0.0, QColor(255, 255, 255, 130));
    lit.setColorAt(0.45, QColor(255, 255, 255, 0));
    lit.setColorAt(0.6, QColor(90, 0, 10, 0));
    lit.setColorAt(1.0, QColor(90, 0, 10, 70));
    painter.fillPath(glass, lit);
}

void PaintButtonGlass(QPainter& painter) {
    for (const Ball& ball : kButtonBalls) {
        const QRectF bounds(ball.centre.x() - ball.radius, ball.centre.y() - ball.radius,
                            2 * ball.radius, 2 * ball.radius);
        QPainterPath recess;
        recess.addEllipse(bounds.adjusted(-3, -3, 3, 3));
        PaintSocket(painter, recess);
        PaintGlossyBall(painter, bounds, ball.tint);
    }

    PaintSocket(painter, RoundedPath(kWindowDotRecess, kWindowDotRecess.height() / 2));
    for (size_t i = 0; i < std::size(kWindowDots); ++i) {
        PaintGlossyBall(painter, kWindowDots[i], kWindowDotTints[i]);
    }

    PaintSocket(painter, RoundedPath(kPanelPadRecess, kPanelPadRecess.height() / 2));
    for (const QRectF& pad : kPanelPads) {
        PaintGlossyBall(painter, pad, kYellow);
    }
}

}  // namespace

QImage DrawBackground(int scale) {
    QImage layer = NewArtLayer({320, 240}, scale);
    {
        QPainter painter(&layer);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.translate(-kDrawingPlace);
        PaintShell(painter);
    }
    BrushMetal(layer, FacePath().translated(-kDrawingPlace), 5);
    {
        QPainter painter(&layer);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.translate(-kDrawingPlace);
        painter.setClipPath(FacePath());
        PaintFaceLight(painter);
        painter.setClipping(false);
        PaintSeekTrack(painter);
        PaintVolumeWedge(painter);
        PaintButtonGlass(painter);
    }
    return layer;
}

}  // namespace velmo::skin
