#include "Tbx/widgets/tool_window.h"

#include "Tbx/widgets/tool_palette.h"

#include <QCloseEvent>
#include <QEvent>
#include <QHideEvent>
#include <QTimer>
#include <QWindow>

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
        winId();
        move(FrameCornerOverToolbar());
        // A window manager tells the frame's size only once it has framed the window: the first
        // expose centres the whole frame again, now that its margins are known.
        windowHandle()->installEventFilter(this);
        placed_ = true;
    }
    show();
    raise();
    activateWindow();
}

QPoint ToolWindow::FrameCornerOverToolbar() const {
    // The native window's frame: the widget's own copy of the margins lags behind.
    QRect frame = windowHandle()->frameGeometry();
    frame.moveCenter(toolbar_->frameGeometry().center());
    return frame.topLeft();
}

bool ToolWindow::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Expose && windowHandle()->isExposed()) {
        watched->removeEventFilter(this);
        // Qt declares north-west gravity for the window, so the window manager takes the asked
        // place as the frame's corner; a move of the mapped widget would add the margins twice.
        windowHandle()->setPosition(FrameCornerOverToolbar());
    }
    return QWidget::eventFilter(watched, event);
}

bool ToolWindow::event(QEvent* event) {
    // Qt writes its own window type into every native window it makes for the widget, before
    // the window is first mapped.
    if (event->type() == QEvent::WinIdChange && internalWinId() != 0) {
        DeclareToolPalette(internalWinId());
    }
    return QWidget::event(event);
}

void ToolWindow::closeEvent(QCloseEvent* event) {
    // The window manager's close only hides: an accepted one would make Qt destroy the native
    // window, and the one made for the next show would not always come back where it was left.
    // The application's own close at its end goes through.
    if (event->spontaneous()) {
        event->ignore();
        hide();
        return;
    }
    QWidget::closeEvent(event);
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
