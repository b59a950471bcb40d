#include "Tbx/widgets/drop_list.h"

#include <QAbstractItemView>
#include <QEvent>
#include <QSignalBlocker>

namespace velmo {

DropList::DropList(QWidget* parent) : QComboBox(parent) {
    // The popup window holds the view; it hides however the list closes (pick, Escape, a click
    // elsewhere, the window losing the focus).
    popup_ = view()->window();
    popup_->installEventFilter(this);
}

void DropList::AppendQuietly(const QString& text) {
    const QSignalBlocker quiet(this);
    const int selected = currentIndex();
    addItem(text);
    // Qt selects the first entry put into an empty list; here only the user or the caller does.
    setCurrentIndex(selected);
}

void DropList::SelectQuietly(int index) {
    const QSignalBlocker quiet(this);
    setCurrentIndex(index);
}

bool DropList::eventFilter(QObject* watched, QEvent* event) {
    if (watched == popup_ && event->type() == QEvent::Hide) {
        // Qt applies a pick only after the popup has gone; report once the pick is in.
        QMetaObject::invokeMethod(this, &DropList::closeUp, Qt::QueuedConnection);
    }
    return QComboBox::eventFilter(watched, event);
}

}  // namespace velmo
