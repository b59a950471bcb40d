#include "Tbx/widgets/focus_ring.h"

#include <QPainter>

namespace velmo {

namespace {

constexpr int kMargin = 2;

}  // namespace

FocusRing::FocusRing(QWidget* window) : QWidget(window) {
    setObjectName(QStringLiteral("focusRing"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_TranslucentBackground);
    setFocusPolicy(Qt::NoFocus);
    hide();
}

void FocusRing::Follow(QWidget* target) {
    if (target == nullptr) {
        hide();
        return;
    }
    const QRect bounds(target->mapTo(parentWidget(), QPoint(0, 0)), target->size());
    setGeometry(bounds.adjusted(-kMargin, -kMargin, kMargin, kMargin));
    raise();
    show();
}

void FocusRing::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPen pen(QColor(0, 255, 0));
    pen.setStyle(Qt::DotLine);
    painter.setPen(pen);
    painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 4, 4);
}

}  // namespace velmo
