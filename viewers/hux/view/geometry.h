// The vertices the renderer draws: a model's pose as separate triangles, with the normals that
// the smoothing asks for and texture coordinates for every layer.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "model.h"

namespace hux {

// Three vertices per triangle, in the order of the mesh's indices.
struct DrawnMesh {
    std::vector<float> positions;  // xyz
    std::vector<float> normals;    // xyz, unit length
    std::vector<float> texcoords;  // uv: the file's, or projected from the box around the mesh
    std::vector<float> lightMapTexcoords;  // uv, when the mesh has a light map of its own
    std::vector<float> colors;             // rgb, when the mesh has vertex colours
};

struct Bounds {
    std::array<float, 3> centre{};
    float radius = 0;  // of the sphere around every vertex of every frame that plays
};

// Around every frame of the animation (or the rest pose of a still model): what the view is
// framed on, so that the model stays in view while it moves.
Bounds ModelBounds(const Model& model);

// The animation frame frame (or the rest pose when the mesh has no such frame). smoothing
// 0 to 100 turns the crease angle from 0 (every triangle flat) to 180 degrees (all smooth);
// nothing keeps the normals of the file.
DrawnMesh BuildDrawnMesh(const Mesh& mesh, std::size_t frame, std::optional<int> smoothing);

}  // namespace hux
