// A spin box that takes no typing: its value moves only by its arrows and the Up and Down keys,
// one step at a time, clamped to its bounds.
#pragma once

#include <QSpinBox>

namespace velmo {

class StepSpinBox : public QSpinBox {
    Q_OBJECT

  public:
    StepSpinBox(int minimum, int maximum, int step, int initial, QWidget* parent);

  protected:
    void keyPressEvent(QKeyEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
};

}  // namespace velmo
