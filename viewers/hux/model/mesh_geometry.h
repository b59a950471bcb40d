// Triangle measures shared by the readers that make or check normals.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "model.h"

namespace hux {

// The cross product of two edges: perpendicular to the triangle, twice its area long, pointing
// to where its corners a, b, c run counter-clockwise.
inline std::array<float, 3> FaceNormal(const std::vector<float>& positions, std::uint32_t a,
                                       std::uint32_t b, std::uint32_t c) {
    const float* pa = &positions[3 * a];
    const float* pb = &positions[3 * b];
    const float* pc = &positions[3 * c];
    const float u[3] = {pb[0] - pa[0], pb[1] - pa[1], pb[2] - pa[2]};
    const float v[3] = {pc[0] - pa[0], pc[1] - pa[1], pc[2] - pa[2]};
    return {u[1] * v[2] - u[2] * v[1], u[2] * v[0] - u[0] * v[2], u[0] * v[1] - u[1] * v[0]};
}

// Positive when the triangle starting at corner first of mesh.indices faces where its corners'
// normals point.
inline float AlongNormals(const Mesh& mesh, std::size_t first) {
    const std::array<float, 3> face = FaceNormal(mesh.positions, mesh.indices[first],
                                                 mesh.indices[first + 1], mesh.indices[first + 2]);
    float along = 0;
    for (std::size_t k = 0; k < 3; ++k) {
        const float* normal = &mesh.normals[3 * mesh.indices[first + k]];
        along += face[0] * normal[0] + face[1] * normal[1] + face[2] * normal[2];
    }
    return along;
}

}  // namespace hux
