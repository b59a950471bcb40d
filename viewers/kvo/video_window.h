// The player's own video window: made once with its OpenGL context, shown for video, hidden for
// audio and when the user closes it.
#pragma once

#include <QOpenGLContext>
#include <QSize>
#include <functional>

#include "module_window.h"

namespace kvo {

class VideoWindow final : public velmo::ModuleWindow {
    Q_OBJECT

  public:
    // Draws the picture into the framebuffer fbo of the given size in pixels, context current.
    using Painter = std::function<void(unsigned fbo, QSize pixels)>;

    // Throws std::runtime_error when there is no OpenGL context to draw with.
    VideoWindow();

    QOpenGLContext& Context() { return context_; }
    // Nothing to draw: the window shows black.
    void SetPainter(Painter painter);
    // Shows the window for a picture of that size: a picture of a new size resizes it, unless it
    // is in full screen; the first show places it beside the toolbar.
    void ShowPicture(QSize picture);
    // The picture changed: drawn again once the window can show it.
    void Redraw() { requestUpdate(); }

  Q_SIGNALS:
    // NOLINTBEGIN(readability-identifier-naming): Qt's names for signals
    // A picture was shown on the screen.
    void swapped();
    // NOLINTEND(readability-identifier-naming)

  protected:
    void Paint() override;
    void keyPressEvent(QKeyEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

  private:
    void ToggleFullScreen();

    QOpenGLContext context_;
    Painter painter_;
    QSize picture_;
    bool placed_ = false;
};

}  // namespace kvo
