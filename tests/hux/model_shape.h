// Measures of a loaded model that the tests compare with what their fixtures hold.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "mesh_geometry.h"
#include "model.h"

namespace hux::testing {

struct Bounds {
    std::array<float, 3> low{1e30f, 1e30f, 1e30f};
    std::array<float, 3> high{-1e30f, -1e30f, -1e30f};
    float Extent(std::size_t axis) const { return high[axis] - low[axis]; }
};

inline void Grow(Bounds& bounds, const std::vector<float>& positions) {
    for (std::size_t i = 0; i + 2 < positions.size(); i += 3) {
        for (std::size_t axis = 0; axis < 3; ++axis) {
            bounds.low[axis] = std::min(bounds.low[axis], positions[i + axis]);
            bounds.high[axis] = std::max(bounds.high[axis], positions[i + axis]);
        }
    }
}

// The rest pose, or frame number frame of every mesh.
inline Bounds BoundsOf(const Model& model, std::size_t frame = SIZE_MAX) {
    Bounds bounds;
    for (const Mesh& mesh : model.meshes) {
        Grow(bounds, frame == SIZE_MAX ? mesh.positions : mesh.frames.at(frame).positions);
    }
    return bounds;
}

inline std::size_t Triangles(const Model& model) {
    std::size_t corners = 0;
    for (const Mesh& mesh : model.meshes) {
        corners += mesh.indices.size();
    }
    return corners / 3;
}

inline std::size_t Frames(const Model& model) {
    std::size_t frames = 0;
    for (const Mesh& mesh : model.meshes) {
        frames = std::max(frames, mesh.frames.size());
    }
    return frames;
}

// Triangles whose corners run clockwise as seen from where their normals point.
inline std::size_t FacingAway(const Model& model) {
    std::size_t away = 0;
    for (const Mesh& mesh : model.meshes) {
        for (std::size_t t = 0; t + 2 < mesh.indices.size(); t += 3) {
            away += AlongNormals(mesh, t) <= 0 ? 1 : 0;
        }
    }
    return away;
}

// Vertices whose normal points towards the middle of the model rather than out of it.
inline std::size_t NormalsInward(const Model& model) {
    const Bounds bounds = BoundsOf(model);
    std::size_t inward = 0;
    for (const Mesh& mesh : model.meshes) {
        for (std::size_t i = 0; i + 2 < mesh.positions.size(); i += 3) {
            float along = 0;
            for (std::size_t axis = 0; axis < 3; ++axis) {
                const float middle = (bounds.low[axis] + bounds.high[axis]) / 2;
                along += (mesh.positions[i + axis] - middle) * mesh.normals[i + axis];
            }
            inward += along <= 0 ? 1 : 0;
        }
    }
    return inward;
}

}  // namespace hux::testing
