// A sunken horizontal line between groups of controls.
#pragma once

#include <QFrame>

namespace velmo {

class SeparatorLine : public QFrame {
    Q_OBJECT

  public:
    explicit SeparatorLine(QWidget* parent);
};

}  // namespace velmo
