#include "window.h"

#include <QMouseEvent>
#include <QWheelEvent>
#include <stdexcept>

namespace hux {

namespace {

constexpr float kDegreesPerPixel = 0.5F;
constexpr float kWheelNotch = 120.0F;

}  // namespace

ViewerWindow::ViewerWindow(const Scene& scene, std::function<float()> seconds)
    : scene_(scene), seconds_(std::move(seconds)) {
    setSurfaceType(QSurface::OpenGLSurface);
    QSurfaceFormat format = QSurfaceFormat::defaultFormat();
    format.setDepthBufferSize(24);
    setFormat(format);
    create();
    context_.setFormat(format);
    if (!context_.create() || !context_.makeCurrent(this) || !renderer_.Initialize()) {
        throw std::runtime_error("no OpenGL context to draw in");
    }
    context_.doneCurrent();
}

ViewerWindow::~ViewerWindow() {
    // The renderer's textures and buffers go with the context current.
    context_.makeCurrent(this);
}

void ViewerWindow::WithContext(const std::function<void(Renderer&)>& work) {
    context_.makeCurrent(this);
    work(renderer_);
    context_.doneCurrent();
}

void ViewerWindow::Paint() {
    if (!isExposed()) {
        return;
    }
    context_.makeCurrent(this);
    renderer_.Render(scene_, camera_, size() * devicePixelRatio(), seconds_());
    context_.swapBuffers(this);
    context_.doneCurrent();
}

void ViewerWindow::resizeEvent(QResizeEvent*) {
    // A window made smaller gets no expose: the picture is drawn again for the new size.
    requestUpdate();
}

void ViewerWindow::mousePressEvent(QMouseEvent* event) {
    grabbed_ = event->position();
}

void ViewerWindow::mouseMoveEvent(QMouseEvent* event) {
    if (event->buttons() == Qt::NoButton) {
        return;
    }
    const QPointF moved = event->position() - grabbed_;
    grabbed_ = event->position();
    camera_.Orbit(static_cast<float>(moved.x()) * kDegreesPerPixel,
                  static_cast<float>(moved.y()) * kDegreesPerPixel);
    requestUpdate();
}

void ViewerWindow::wheelEvent(QWheelEvent* event) {
    camera_.Dolly(static_cast<float>(event->angleDelta().y()) / kWheelNotch);
    requestUpdate();
}

}  // namespace hux
