#include "Tbx/input_hold.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QWidget>

namespace velmo {

namespace {

bool IsUserInput(QEvent::Type type) {
    switch (type) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::Wheel:
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::ShortcutOverride:
        case QEvent::ContextMenu:
        case QEvent::Drop:
            return true;
        default:
            return false;
    }
}

}  // namespace

InputHold::~InputHold() {
    Release();
}

void InputHold::Engage(const QSet<QWidget*>& windows, const QSet<QWidget*>& letThrough) {
    windows_ = windows;
    letThrough_ = letThrough;
    if (!engaged_) {
        QCoreApplication::instance()->installEventFilter(this);
        engaged_ = true;
    }
}

void InputHold::Release() {
    if (engaged_) {
        QCoreApplication::instance()->removeEventFilter(this);
        engaged_ = false;
    }
}

bool InputHold::Holds(const QWidget* widget) const {
    return engaged_ && windows_.contains(widget->window()) &&
           !letThrough_.contains(const_cast<QWidget*>(widget));
}

bool InputHold::eventFilter(QObject* watched, QEvent* event) {
    if (!IsUserInput(event->type()) || !watched->isWidgetType()) {
        return false;
    }
    if (auto* key = dynamic_cast<QKeyEvent*>(event); key != nullptr && keyTarget_) {
        if (QWidget* target = keyTarget_(*key); target != nullptr && letThrough_.contains(target)) {
            return false;
        }
    }
    return Holds(static_cast<QWidget*>(watched));
}

}  // namespace velmo
