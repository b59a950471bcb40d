#include "Tbx/desktop/bring_to_front.h"

#include <QWidget>

namespace velmo {

void BringToFront(QWidget& window) {
    if (window.isMinimized()) {
        window.showNormal();
    }
    window.show();
    window.raise();
    window.activateWindow();
}

}  // namespace velmo
