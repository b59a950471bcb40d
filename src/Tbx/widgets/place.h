// Puts a control of a fixed-layout form at its place under its control name.
#pragma once

#include <QString>
#include <QWidget>

namespace velmo {

template <class Control>
Control* Place(Control* control, const QString& name, int x, int y, int width, int height) {
    control->setObjectName(name);
    control->setGeometry(x, y, width, height);
    return control;
}

}  // namespace velmo
