// The diffuse colour and texture of each material of a scene assimp read.
#pragma once

#include <assimp/scene.h>

#include <array>
#include <cstdint>
#include <vector>

#include "texture_shelf.h"

namespace hux {

struct MaterialLook {
    std::array<float, 3> color{1, 1, 1};
    std::int32_t texture = -1;
};

// One look per material of the scene; textures are embedded ones or files the material names.
std::vector<MaterialLook> MaterialLooks(const aiScene& scene, TextureShelf& textures);

}  // namespace hux
