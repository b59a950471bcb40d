// Normals that agree with their triangles, so that the side a face shows is the side it lights.
#pragma once

#include "model.h"

namespace hux {

// Turns round every normal of a mesh whose normals point against the way most of its
// triangles face (files that store them inward).
void AgreeNormalsWithFaces(Model& model);

}  // namespace hux
