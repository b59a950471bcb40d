// Opening a module's window beside the toolbar that started the module, not over it.
#pragma once

class QWindow;

namespace velmo {

// Moves a window that has not been shown yet next to the toolbar's frame, on the screen that
// holds the toolbar's centre; leaves it where it is when the toolbar gave no frame.
void PlaceBesideToolbar(QWindow& window);

}  // namespace velmo
