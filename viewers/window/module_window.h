// A module's own window: closing it only hides it, since the module lives on for the next file,
// and it draws whenever Qt asks for a picture.
#pragma once

#include <QWindow>

namespace velmo {

class ModuleWindow : public QWindow {
    Q_OBJECT

  Q_SIGNALS:
    // NOLINTBEGIN(readability-identifier-naming): Qt's names for signals
    // The user or the window manager closed the window; it is hidden already.
    void closedByUser();
    // NOLINTEND(readability-identifier-naming)

  protected:
    bool event(QEvent* event) override;
    void exposeEvent(QExposeEvent* event) override;
    // Draws the picture, when the window can show it.
    virtual void Paint() = 0;
};

}  // namespace velmo
