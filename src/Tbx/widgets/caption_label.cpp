#include "Tbx/widgets/caption_label.h"

namespace velmo {

namespace {

constexpr int kCaptionPixelSize = 13;

}  // namespace

CaptionLabel::CaptionLabel(const QString& text, QWidget* parent) : QLabel(text, parent) {
    QFont captionFont = font();
    captionFont.setPixelSize(kCaptionPixelSize);
    setFont(captionFont);
    setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
}

}  // namespace velmo
