// Bringing the toolbar to the front when the desktop or a later start asks for it.
#pragma once

class QWidget;

namespace velmo {

void BringToFront(QWidget& window);

}  // namespace velmo
