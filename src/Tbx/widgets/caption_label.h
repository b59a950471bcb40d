// The fixed-size caption of a dialog row: larger type than the form, text centred vertically.
#pragma once

#include <QLabel>

namespace velmo {

class CaptionLabel : public QLabel {
    Q_OBJECT

  public:
    CaptionLabel(const QString& text, QWidget* parent);
};

}  // namespace velmo
