// A colour swatch: a small framed flat rectangle filled with the colour it stands for; a click
// (or Space while it has the focus) asks for a new colour.
#pragma once

#include <QWidget>

#include "Tbx/widgets/colors.h"

namespace velmo {

class ColorSwatch : public QWidget {
    Q_OBJECT

  public:
    explicit ColorSwatch(QWidget* parent);

    ColorValue Color() const { return color_; }
    void SetColor(ColorValue color);

  Q_SIGNALS:
    // NOLINTBEGIN(readability-identifier-naming): Qt's names for signals
    void clicked();
    // NOLINTEND(readability-identifier-naming)

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

  private:
    ColorValue color_ = clWhite;
    bool pressed_ = false;
};

}  // namespace velmo
