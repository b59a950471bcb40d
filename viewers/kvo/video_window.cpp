#include "video_window.h"

#include <QKeyEvent>
#include <QOpenGLFunctions>
#include <QScreen>
#include <stdexcept>

#include "beside_toolbar.h"

namespace kvo {

namespace {

// Where a picture is larger than the screen's free area, the window gets the largest size of
// the same shape that fits.
QSize FittedToScreen(QSize picture, const QScreen* screen) {
    if (screen == nullptr) {
        return picture;
    }
    const QSize room = screen->availableGeometry().size();
    if (picture.width() <= room.width() && picture.height() <= room.height()) {
        return picture;
    }
    return picture.scaled(room, Qt::KeepAspectRatio);
}

}  // namespace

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

void VideoWindow::ShowPicture(QSize picture) {
    if (picture != picture_ && !windowStates().testFlag(Qt::WindowFullScreen)) {
        resize(FittedToScreen(picture, screen()));
    }
    picture_ = picture;
    if (!placed_) {
        velmo::PlaceBesideToolbar(*this);
        placed_ = true;
    }
    if (!isVisible()) {
        show();
    }
    requestUpdate();
}

void VideoWindow::Paint() {
    if (!isExposed() || !context_.makeCurrent(this)) {
        return;
    }
    const QSize pixels = size() * devicePixelRatio();
    if (painter_) {
        painter_(context_.defaultFramebufferObject(), pixels);
    } else {
        QOpenGLFunctions* gl = context_.functions();
        gl->glClearColor(0, 0, 0, 1);
        gl->glClear(GL_COLOR_BUFFER_BIT);
    }
    context_.swapBuffers(this);
    Q_EMIT swapped();
}

// Full screen on and off are the only input: a pause or a seek here would leave the toolbar
// showing a state that is not true.
void VideoWindow::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_F) {
        ToggleFullScreen();
    } else if (event->key() == Qt::Key_Escape && windowStates().testFlag(Qt::WindowFullScreen)) {
        showNormal();
    }
}

void VideoWindow::mouseDoubleClickEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) {
        ToggleFullScreen();
    }
}

void VideoWindow::ToggleFullScreen() {
    if (windowStates().testFlag(Qt::WindowFullScreen)) {
        showNormal();
    } else {
        showFullScreen();
    }
}

}  // namespace kvo
