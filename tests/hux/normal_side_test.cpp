// Normals stored against their faces (inward, as 3D GameStudio files keep them) are turned round
// on load; normals that mostly agree are left as the file has them.
#include <gtest/gtest.h>

#include "normal_side.h"

namespace {

// Three triangles facing +z counter-clockwise, each with its own corners; normal z per vertex.
hux::Mesh Sheet(const std::array<float, 3>& normalZ) {
    hux::Mesh mesh;
    for (std::uint32_t triangle = 0; triangle < 3; ++triangle) {
        const auto x = static_cast<float>(2 * triangle);
        mesh.positions.insert(mesh.positions.end(), {x, 0, 0, x + 1, 0, 0, x, 1, 0});
        for (int corner = 0; corner < 3; ++corner) {
            mesh.normals.insert(mesh.normals.end(), {0, 0, normalZ[triangle]});
        }
        mesh.indices.insert(mesh.indices.end(), {3 * triangle, 3 * triangle + 1, 3 * triangle + 2});
    }
    mesh.frames.push_back({mesh.positions, mesh.normals});
    return mesh;
}

TEST(NormalSide, NormalsMostlyAgainstTheirFacesAreTurnedRoundInEveryFrame) {
    struct Case {
        std::array<float, 3> stored;
        float after;  // the first vertex's normal z once loaded
    };
    const Case cases[] = {
        {{-1, -1, -1}, 1},  // all inward
        {{-1, -1, 1}, 1},   // mostly inward
        {{1, 1, -1}, 1},    // mostly outward: kept
        {{1, 1, 1}, 1},
    };
    for (const Case& one : cases) {
        hux::Model model;
        model.meshes.push_back(Sheet(one.stored));
        hux::AgreeNormalsWithFaces(model);
        const hux::Mesh& mesh = model.meshes.front();
        EXPECT_FLOAT_EQ(mesh.normals[2], one.after) << one.stored[0] << one.stored[2];
        EXPECT_FLOAT_EQ(mesh.frames.front().normals[2], one.after);
    }
}

}  // namespace
