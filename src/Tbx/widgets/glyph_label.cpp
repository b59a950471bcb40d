#include "Tbx/widgets/glyph_label.h"

#include <QMouseEvent>
#include <QPainter>

namespace velmo {

namespace {

// Symbols from the fallback fonts run larger than the glyphs they stand for.
constexpr double kFallbackScale = 0.8;

bool IsGlyphFont(GlyphFont font) {
    return font == GlyphFont::kWebdings || font == GlyphFont::kWingdings;
}

}  // namespace

GlyphLabel::GlyphLabel(const GlyphStyle& style, QWidget* parent)
    : QWidget(parent),
      text_(style.caption),
      color_(style.color),
      font_(style.font),
      pixelSize_(style.pixelSize),
      bold_(style.bold),
      fontInstalled_(IsInstalled(style.font)) {
    setAttribute(Qt::WA_TranslucentBackground);
}

void GlyphLabel::setText(const QString& text) {
    if (text != text_) {
        text_ = text;
        update();
    }
}

void GlyphLabel::setColor(ColorValue color) {
    if (color != color_) {
        color_ = color;
        update();
    }
}

QString GlyphLabel::paintedText() const {
    return fontInstalled_ ? text_ : FallbackText(font_, text_);
}

QFont GlyphLabel::paintedFont() const {
    QFont font;
    if (fontInstalled_ || !IsGlyphFont(font_)) {
        font.setFamilies({FamilyOf(font_), QStringLiteral("DejaVu Sans")});
        font.setPixelSize(pixelSize_);
    } else {
        font.setFamilies(FallbackSymbolFamilies());
        font.setPixelSize(std::max(1, int(pixelSize_ * kFallbackScale)));
    }
    font.setBold(bold_);
    return font;
}

void GlyphLabel::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setFont(paintedFont());
    const QString shown = paintedText();
    const int flags = Qt::AlignCenter | Qt::TextSingleLine;
    if (isEnabled()) {
        painter.setPen(ToQColor(color_));
        painter.drawText(rect(), flags, shown);
        return;
    }
    // Embossed: the highlight one pixel down and right, the shadow at the glyph's place.
    painter.setPen(palette().color(QPalette::Light));
    painter.drawText(rect().translated(1, 1), flags, shown);
    painter.setPen(palette().color(QPalette::Dark));
    painter.drawText(rect(), flags, shown);
}

void GlyphLabel::enterEvent(QEnterEvent*) {
    hovered_ = true;
    Q_EMIT mouseEntered();
}

void GlyphLabel::leaveEvent(QEvent*) {
    hovered_ = false;
    Q_EMIT mouseLeft();
}

void GlyphLabel::mousePressEvent(QMouseEvent* event) {
    // A press lands on the label, so the mouse is over it whether or not an enter came first.
    hovered_ = true;
    event->accept();
}

void GlyphLabel::mouseReleaseEvent(QMouseEvent* event) {
    event->accept();
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) {
        Q_EMIT clicked();
    }
}

}  // namespace velmo
