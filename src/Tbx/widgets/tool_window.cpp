#include "Tbx/widgets/tool_window.h"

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

}  // namespace velmo
