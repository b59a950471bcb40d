#include "video_window.h"

#include <QKeyEvent>
#include <QOpenGLFunctions>
#include <stdexcept>

namespace kvo {

VideoWindow::VideoWindow() {
    setSurfaceType(QSurface::OpenGLSurface);
    resize(640, 360);
    create();
    context_.setFormat(format());
    if (!context_.create()) {
        throw std::runtime_error("no OpenGL context to draw the video with");
    }
}

void VideoWindow::SetPainter(Painter painter) {
    painter_ = std::move(painter);
    requestUpdate();
}

void VideoWindow::Paint() {
    // A minimised window shows nothing, yet libmpv waits for each frame to be drawn before it
    // plays on: the frames are taken without drawing them.
    const bool shown = isExposed();
    const bool taken = shown || (isVisible() && painter_);
    if (!taken || !context_.makeCurrent(this)) {
        return;
    }
    const QSize pixels = size() * devicePixelRatio();
    if (painter_) {
        painter_(context_.defaultFramebufferObject(), pixels, !shown);
    } else {
        QOpenGLFunctions* gl = context_.functions();
        gl->glClearColor(0, 0, 0, 1);
        gl->glClear(GL_COLOR_BUFFER_BIT);
    }
    if (shown) {
        context_.swapBuffers(this);
    }
    Q_EMIT swapped();
}

// Full screen on and off are the only input: a pause or a seek here would leave the toolbar
// showing a state that is not true.
void VideoWindow::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_F) {
        ToggleFullScreen();
    } else if (event->key() == Qt::Key_Escape && windowStates().testFlag(Qt::WindowFullScreen)) {
        ToggleFullScreen();
    }
}

void VideoWindow::mouseDoubleClickEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) {
        ToggleFullScreen();
    }
}

}  // namespace kvo
