#include "Tbx/widgets/step_spin_box.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QWheelEvent>

namespace velmo {

StepSpinBox::StepSpinBox(int minimum, int maximum, int step, int initial, QWidget* parent)
    : QSpinBox(parent) {
    setRange(minimum, maximum);
    setSingleStep(step);
    setValue(initial);
    // The box itself stays writable, or its arrows would be disabled too.
    lineEdit()->setReadOnly(true);
    setContextMenuPolicy(Qt::NoContextMenu);
}

void StepSpinBox::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
        case Qt::Key_PageUp:
        case Qt::Key_PageDown:  // ten steps at once
        case Qt::Key_Enter:
        case Qt::Key_Return:  // Qt would report the unchanged value as a change
            event->ignore();
            return;
        default:
            // Anything else reaches a read-only text.
            QSpinBox::keyPressEvent(event);
    }
}

void StepSpinBox::wheelEvent(QWheelEvent* event) {
    event->ignore();
}

}  // namespace velmo
