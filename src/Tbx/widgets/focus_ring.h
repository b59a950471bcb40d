// A ring around the control that has the keyboard focus; it takes no mouse input.
#pragma once

#include <QWidget>

namespace velmo {

class FocusRing : public QWidget {
    Q_OBJECT

  public:
    explicit FocusRing(QWidget* window);

    // Rings target, or hides when there is none.
    void Follow(QWidget* target);

  protected:
    void paintEvent(QPaintEvent* event) override;
};

}  // namespace velmo
