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
    // Draws the picture into the framebuffer fbo of the given size in pixels, context current;
    // unseen: the window shows nothing now, and the frame is only taken.
    using Painter = std::function<void(unsigned fbo, QSize pixels, bool unseen)>;

    // Throws std::runtime_error when there is no OpenGL context to draw with.
    VideoWindow();

    QOpenGLContext& Context() { return context_; }
    // Nothing to draw: the window shows black.
    void SetPainter(Painter painter);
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
    QOpenGLContext context_;
    Painter painter_;
};

}  // namespace kvo
