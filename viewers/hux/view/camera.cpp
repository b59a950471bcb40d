#include "camera.h"

#include <algorithm>
#include <cmath>

#include "scene.h"

namespace hux {

namespace {

constexpr float kStartPitch = 20;
constexpr float kDollyPerStep = 0.9F;
// Inside a map the eye turns about itself: it stands this close, in radii of the map, to the
// point it turns about.
constexpr float kInsideDistance = 0.001F;

}  // namespace

void Camera::Frame(const Bounds& bounds) {
    centre_ = QVector3D(bounds.centre[0], bounds.centre[1], bounds.centre[2]);
    radius_ = bounds.radius;
    // The sphere around the model just fills the narrower side of the view, with a margin.
    const float half = FieldOfViewDegrees(kFramedFieldOfView) / 2 * static_cast<float>(M_PI) / 180;
    distance_ = radius_ / std::sin(half) * 1.1F;
    yaw_ = 0;
    pitch_ = kStartPitch;
    nearest_ = 0.05F;
}

void Camera::StandAt(const Bounds& bounds, const Viewpoint& view) {
    radius_ = bounds.radius;
    distance_ = radius_ * kInsideDistance;
    nearest_ = kInsideDistance;
    // The point turned about lies just ahead of the eye, which thus stands at the viewpoint.
    const float yaw = view.yawDegrees * static_cast<float>(M_PI) / 180;
    centre_ = QVector3D(view.eye[0], view.eye[1], view.eye[2]) +
              QVector3D(std::sin(yaw), 0, -std::cos(yaw)) * distance_;
    yaw_ = view.yawDegrees;
    pitch_ = 0;
}

void Camera::Present(const Model& model) {
    if (model.viewpoint) {
        StandAt(ModelBounds(model), *model.viewpoint);
    } else {
        Frame(ModelBounds(model));
    }
}

void Camera::Orbit(float yawDegrees, float pitchDegrees) {
    yaw_ = std::fmod(yaw_ + yawDegrees, 360.0F);
    pitch_ = std::clamp(pitch_ + pitchDegrees, -89.0F, 89.0F);
}

void Camera::Dolly(float steps) {
    distance_ =
        std::clamp(distance_ * std::pow(kDollyPerStep, steps), radius_ * nearest_, radius_ * 100);
}

QMatrix4x4 Camera::View() const {
    QMatrix4x4 view;
    view.translate(0, 0, -distance_);
    view.rotate(pitch_, 1, 0, 0);
    view.rotate(yaw_, 0, 1, 0);
    view.translate(-centre_);
    return view;
}

QMatrix4x4 Camera::Projection(float fieldOfViewDegrees, float aspect) const {
    // The angle spans the narrower side, so that a tall window frames the model too.
    float vertical = fieldOfViewDegrees;
    if (aspect < 1) {
        const float half = fieldOfViewDegrees / 2 * static_cast<float>(M_PI) / 180;
        vertical = 2 * std::atan(std::tan(half) / aspect) * 180 / static_cast<float>(M_PI);
    }
    QMatrix4x4 projection;
    // Inside a map the nearest wall may be close: the near plane follows the eye's distance.
    const float near = std::max({distance_ - radius_ * 2, distance_ * 0.01F, radius_ * 1e-4F});
    projection.perspective(vertical, aspect, near, distance_ + radius_ * 2);
    return projection;
}

QVector3D Camera::LightPosition() const {
    return QVector3D(-0.6F, 0.8F, 0.4F) * distance_;
}

}  // namespace hux
