// A transparent label whose caption is one glyph of a symbol font (or a short text), centred.
#pragma once

#include <QWidget>

#include "Tbx/widgets/colors.h"
#include "Tbx/widgets/glyph_symbols.h"

namespace velmo {

// How a glyph label paints: its caption, in which font and size, and in which colour.
struct GlyphStyle {
    QString caption;
    GlyphFont font = GlyphFont::kMsSansSerif;
    int pixelSize = 0;
    bool bold = false;
    ColorValue color = 0;
};

class GlyphLabel : public QWidget {
    Q_OBJECT

  public:
    GlyphLabel(const GlyphStyle& style, QWidget* parent);

    // NOLINTBEGIN(readability-identifier-naming): named as Qt names a widget's properties
    // The caption as the form knows it ("4", ";", "g"...), whatever font paints it.
    QString text() const { return text_; }
    void setText(const QString& text);

    ColorValue color() const { return color_; }
    void setColor(ColorValue color);

    // The hint shown as a tooltip; an empty hint shows none.
    QString hint() const { return toolTip(); }
    void setHint(const QString& hint) { setToolTip(hint); }

    // What is painted for the caption: the caption itself, or a symbol standing in for it.
    QString paintedText() const;
    QFont paintedFont() const;

    // Whether the mouse is over it now, by the enter, press and leave it was sent.
    bool hovered() const { return hovered_; }
    // NOLINTEND(readability-identifier-naming)

  Q_SIGNALS:
    // NOLINTBEGIN(readability-identifier-naming): Qt's names for signals
    void clicked();
    void mouseEntered();
    void mouseLeft();
    // NOLINTEND(readability-identifier-naming)

  protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

  private:
    QString text_;
    ColorValue color_;
    GlyphFont font_;
    int pixelSize_;
    bool bold_;
    bool fontInstalled_;
    bool hovered_ = false;
};

}  // namespace velmo
