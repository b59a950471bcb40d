#include "Tbx/widgets/focus_ring.h"

#include <QPainter>

namespace velmo {

namespace {

// The ring lies outside the control's box: a dark stroke outside and a bright one inside it, so
// that one of them stands out on the light silver of the capsule and on the buttons' green and
// grey alike.
constexpr int kMargin = 5;
constexpr qreal kStroke = 2;
const QColor kDark(16, 24, 72);
const QColor kBright(255, 232, 0);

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
    const qreal half = kStroke / 2;
    painter.setPen(QPen(kDark, kStroke));
    painter.drawRoundedRect(QRectF(rect()).adjusted(half, half, -half, -half), 5, 5);
    const qreal inner = kStroke + half;
    painter.setPen(QPen(kBright, kStroke));
    painter.drawRoundedRect(QRectF(rect()).adjusted(inner, inner, -inner, -inner), 3, 3);
}

}  // namespace velmo
