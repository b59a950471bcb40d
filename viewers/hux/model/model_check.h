// The promises a loaded model keeps for the viewer, checked once after reading.
#pragma once

#include "model.h"

namespace hux {

// Throws FormatError when the model has no triangle or its arrays disagree with each other.
void CheckModel(const Model& model);

}  // namespace hux
