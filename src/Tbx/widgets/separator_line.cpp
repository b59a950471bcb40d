#include "Tbx/widgets/separator_line.h"

namespace velmo {

SeparatorLine::SeparatorLine(QWidget* parent) : QFrame(parent) {
    setFrameShape(QFrame::HLine);
    setFrameShadow(QFrame::Sunken);
}

}  // namespace velmo
