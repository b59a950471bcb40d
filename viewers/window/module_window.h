// A module's own window: closing it only hides it, since the module lives on for the next file,
// and it draws whenever Qt asks for a picture.
#pragma once

#include <QWindow>

namespace velmo {

class ModuleWindow : public QWindow {
    Q_OBJECT

  Q_SIGNALS:
    // The user or the window manager closed the window; it is hidden already.
    void closedByUser();

  protected:
    bool event(QEvent* event) override;
    void exposeEvent(QExposeEvent* event) override;
    // Draws the picture, when the window can show it.
    virtual void Paint() = 0;
};

}  // namespace velmo
