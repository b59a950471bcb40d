#include "Tbx/widgets/drop_list.h"

#include <QAbstractItemView>
#include <QEvent>
#include <QSignalBlocker>
#include <QStyleOptionComboBox>
#include <QStylePainter>

namespace velmo {

DropList::DropList(QWidget* parent) : QComboBox(parent) {
    // The popup window holds the view; it hides however the list closes (pick, Escape, a click
    // elsewhere, the window losing the focus).
    popup_ = view()->window();
    popup_->installEventFilter(this);
    view()->setTextElideMode(Qt::ElideLeft);
    // The entries stay whole paths; only what is drawn is cut, and the tooltip has it all.
    connect(this, &QComboBox::currentIndexChanged, this, [this] { setToolTip(currentText()); });
}

void DropList::AppendQuietly(const QString& text) {
    const QSignalBlocker quiet(this);
    const int selected = currentIndex();
    addItem(text);
    setItemData(count() - 1, text, Qt::ToolTipRole);
    // Qt selects the first entry put into an empty list; here only the user or the caller does.
    setCurrentIndex(selected);
    setToolTip(currentText());
}

void DropList::SelectQuietly(int index) {
    const QSignalBlocker quiet(this);
    setCurrentIndex(index);
    setToolTip(currentText());
}

QString DropList::shownText() const {
    QStyleOptionComboBox option;
    initStyleOption(&option);
    const QRect field =
        style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, this);
    return fontMetrics().elidedText(currentText(), Qt::ElideLeft, field.width());
}

void DropList::paintEvent(QPaintEvent*) {
    QStylePainter painter(this);
    QStyleOptionComboBox option;
    initStyleOption(&option);
    painter.drawComplexControl(QStyle::CC_ComboBox, option);
    option.currentText = shownText();
    painter.drawControl(QStyle::CE_ComboBoxLabel, option);
}

bool DropList::eventFilter(QObject* watched, QEvent* event) {
    if (watched == popup_ && event->type() == QEvent::Hide) {
        // Qt applies a pick only after the popup has gone; report once the pick is in.
        QMetaObject::invokeMethod(this, &DropList::closeUp, Qt::QueuedConnection);
    }
    return QComboBox::eventFilter(watched, event);
}

}  // namespace velmo
