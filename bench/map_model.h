// The bench's map: a closed room of textured, light-mapped, shader-scripted walls, seen from
// inside.
#pragma once

#include "model.h"

namespace bench {

// About 50 000 triangles over six walls, four textures and light maps, drawn one-sided, one
// wall alpha-tested and a glow added over each, with a viewpoint at the room's middle.
hux::Model LitRoom();

}  // namespace bench
