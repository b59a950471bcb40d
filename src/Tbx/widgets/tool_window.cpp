#include "Tbx/widgets/tool_window.h"

#include <QHideEvent>
#include <QTimer>

namespace velmo {

ToolWindow::ToolWindow(const QString& caption, QSize clientSize, QWidget* toolbar)
    : QWidget(nullptr,
              Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint),
      toolbar_(toolbar) {
    setWindowTitle(caption);
    setFixedSize(clientSize);
    QFont font(QStringLiteral("MS Sans Serif"));
    font.setPixelSize(11);
    setFont(font);
}

void ToolWindow::ShowAndRaise() {
    if (!placed_ && toolbar_ != nullptr) {
        // Made native first, the window knows its frame where the platform tells it early, so the
        // whole frame is centred and not only the client area.
        winId();
        QRect frame = frameGeometry();
        frame.moveCenter(toolbar_->frameGeometry().center());
        move(frame.topLeft());
        placed_ = true;
    }
    show();
    raise();
    activateWindow();
}

void ToolWindow::RunWhileShown(QTimer* timer) {
    whileShown_ = timer;
    if (isVisible()) {
        timer->start();
    }
}

void ToolWindow::showEvent(QShowEvent* event) {
    if (whileShown_ != nullptr && !whileShown_->isActive()) {
        whileShown_->start();
    }
    QWidget::showEvent(event);
}

void ToolWindow::hideEvent(QHideEvent* event) {
    // A spontaneous hide is the window system's (a minimised application): still showing.
    if (whileShown_ != nullptr && !event->spontaneous()) {
        whileShown_->stop();
    }
    QWidget::hideEvent(event);
}

}  // namespace velmo
