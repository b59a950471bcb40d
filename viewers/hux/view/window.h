// The module's own window: shows the model, turned with the mouse and zoomed with the wheel.
// It holds its OpenGL context itself, so that models, images and effects can be taken in
// before the window was ever shown or while the user has closed it.
#pragma once

#include <QOpenGLContext>
#include <QPointF>
#include <functional>

#include "camera.h"
#include "module_window.h"
#include "renderer.h"
#include "scene.h"

namespace hux {

class ViewerWindow : public velmo::ModuleWindow {
    Q_OBJECT

  public:
    // scene is the module's, drawn on every paint; seconds tells the effects' clock.
    ViewerWindow(const Scene& scene, std::function<float()> seconds);
    ~ViewerWindow() override;

    // Runs work with the window's context current.
    void WithContext(const std::function<void(Renderer&)>& work);
    Camera& View() { return camera_; }
    // Whether the shading changes with time by itself.
    bool Animated() const { return renderer_.Animated(); }

  protected:
    void Paint() override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

  private:
    const Scene& scene_;
    std::function<float()> seconds_;
    QOpenGLContext context_;
    Renderer renderer_;
    Camera camera_;
    QPointF grabbed_;
};

}  // namespace hux
