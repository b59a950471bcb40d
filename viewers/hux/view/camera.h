// Where the viewer looks from: framed on the whole model, turned and moved by the mouse.
#pragma once

#include <QMatrix4x4>
#include <QVector3D>

#include "geometry.h"

namespace hux {

class Camera {
  public:
    // Frames bounds as seen at the zoom thumb's start, from the front and a little above.
    void Frame(const Bounds& bounds);
    // Stands inside a map at the viewpoint, looking along its way, level; bounds are the map's.
    void StandAt(const Bounds& bounds, const Viewpoint& view);
    // What a newly opened file gets: a map its viewpoint, a model the framing of its bounds.
    void Present(const Model& model);
    // Turns around the model by a mouse move in degrees.
    void Orbit(float yawDegrees, float pitchDegrees);
    // Moves closer (steps > 0) or away; one wheel notch is one step.
    void Dolly(float steps);

    QMatrix4x4 View() const;
    QMatrix4x4 Projection(float fieldOfViewDegrees, float aspect) const;
    // The light stands above, left of and behind the viewer, in view coordinates.
    QVector3D LightPosition() const;

  private:
    QVector3D centre_;
    float radius_ = 1;
    float distance_ = 3;
    float yaw_ = 0;
    float pitch_ = 0;
    float nearest_ = 0.05F;  // the closest the eye comes to the centre, in radii
};

}  // namespace hux
