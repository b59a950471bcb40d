#include "module_window.h"

namespace velmo {

bool ModuleWindow::event(QEvent* event) {
    switch (event->type()) {
        case QEvent::UpdateRequest:
            Paint();
            return true;
        case QEvent::Close:
            // Hidden, never destroyed: the context and what it holds stay for the next show.
            event->ignore();
            hide();
            Q_EMIT closedByUser();
            return true;
        default:
            return QWindow::event(event);
    }
}

void ModuleWindow::exposeEvent(QExposeEvent*) {
    Paint();
}

}  // namespace velmo
