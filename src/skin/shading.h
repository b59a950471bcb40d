// The shading shared by the skin's parts: glossy balls and bars lit from above, engraved recesses.
#pragma once

#include <QColor>
#include <QPainter>
#include <QPainterPath>
#include <QRectF>

namespace velmo::skin {

// The colours of one glossy material, from its lit top to its outline.
struct Tint {
    QColor highlight;
    QColor body;
    QColor shade;
    QColor rim;
    QColor glow;  // the light thrown back up into the lower half
};

inline constexpr Tint kGreen{
    {205, 255, 185}, {70, 205, 60}, {25, 140, 30}, {10, 75, 18}, {120, 235, 100}};
inline constexpr Tint kRed{
    {255, 170, 160}, {235, 45, 40}, {170, 12, 12}, {95, 5, 5}, {240, 90, 80}};
inline constexpr Tint kBlue{
    {200, 230, 255}, {70, 140, 240}, {25, 70, 185}, {12, 32, 105}, {110, 180, 255}};
inline constexpr Tint kYellow{
    {255, 255, 215}, {252, 220, 60}, {215, 160, 15}, {135, 90, 5}, {255, 235, 120}};
inline constexpr Tint kPearl{
    {252, 252, 253}, {226, 228, 232}, {198, 201, 207}, {105, 108, 116}, {232, 234, 237}};

// A rounded rectangle whose ends are half circles when the radius is half the height.
QPainterPath RoundedPath(const QRectF& rect, qreal radius);

// The shape grown outwards by the given number of pixels on every side.
QPainterPath Grown(const QPainterPath& shape, qreal by);

// A recess cut into the metal around a part: dark where the light from above cannot reach,
// bright along its lower lip.
void PaintSocket(QPainter& painter, const QPainterPath& recess);

// A glass ball (or an oval one) filling the bounds.
void PaintGlossyBall(QPainter& painter, const QRectF& bounds, const Tint& tint);

// A rounded glossy bar; its shading runs across its length, top to bottom for a lying bar and
// left to right (a lit cylinder) for an upright one.
void PaintGlossyBar(QPainter& painter, const QRectF& rect, qreal radius, const Tint& tint);

// The sheen of a glossy top: white fading downwards over the given area.
void PaintSheen(QPainter& painter, const QRectF& area, qreal radius, int topAlpha, int bottomAlpha);

}  // namespace velmo::skin
