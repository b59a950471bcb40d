// A browse button: a 16 x 16 open folder on a transparent ground, no caption.
#pragma once

#include <QPushButton>

namespace velmo {

class FolderButton : public QPushButton {
    Q_OBJECT

  public:
    explicit FolderButton(QWidget* parent);
};

}  // namespace velmo
