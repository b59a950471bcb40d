// Keys, the mouse wheel and file drops on the toolbar, each ending in the control it stands for.
#pragma once

#include <QObject>
#include <QString>

#include "Tbx/desktop/input_map.h"
#include "Tbx/desktop/toolbar_remote.h"

class QDragMoveEvent;
class QDropEvent;
class QKeyEvent;
class QWheelEvent;

namespace velmo {

class FocusRing;
class TfTbx;

class DesktopInput : public QObject {
    Q_OBJECT

  public:
    // Watches toolbar's events; lives as its child.
    explicit DesktopInput(TfTbx& toolbar);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void SetUpFocus();
    void RingOnKeyboardFocus(QWidget* button, QEvent* event);
    bool KeyPressed(QKeyEvent* event);
    bool WheelTurned(QWheelEvent* event);
    QStringList Take(QDropEvent* event);
    void DragOver(QDragMoveEvent* event);
    void Drop(QDropEvent* event);
    void RunKeyCommand(KeyCommand command);

    TfTbx& toolbar_;
    ToolbarRemote remote_;
    FocusRing* focusRing_ = nullptr;
    NotchCounter notches_;
};

}  // namespace velmo
