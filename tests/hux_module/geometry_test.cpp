// The drawn vertices: normals by smoothing, the frames of an animation, texture coordinates.
#include <gtest/gtest.h>

#include <cmath>

#include "geometry.h"
#include "support/models.h"

namespace hux {
namespace {

// The normal drawn at the first corner of the front face's first triangle, at (-1, -1, 1).
std::array<float, 3> FrontCornerNormal(const DrawnMesh& drawn) {
    return {drawn.normals[0], drawn.normals[1], drawn.normals[2]};
}

TEST(Geometry, SmoothingTurnsCornersFromFlatToRound) {
    const Mesh cube = testing::Cube().meshes.front();
    struct Case {
        std::optional<int> smoothing;
        std::array<float, 3> normal;
    };
    const float round = 1 / std::sqrt(3.0F);
    const Case cases[] = {
        {std::nullopt, {0, 0, 1}},  // the file's own
        {0, {0, 0, 1}},
        {49, {0, 0, 1}},  // a cube's edges are 90 degrees: still creased below half
        {51, {-round, -round, round}},
        {100, {-round, -round, round}},
    };
    for (const Case& one : cases) {
        const DrawnMesh drawn = BuildDrawnMesh(cube, 0, one.smoothing);
        ASSERT_EQ(drawn.positions.size(), cube.indices.size() * 3);
        ASSERT_EQ(drawn.normals.size(), drawn.positions.size());
        const auto normal = FrontCornerNormal(drawn);
        for (int axis = 0; axis < 3; ++axis) {
            EXPECT_NEAR(normal[axis], one.normal[axis], 1e-4)
                << "smoothing " << one.smoothing.value_or(-1) << " axis " << axis;
        }
    }
}

TEST(Geometry, AFrameIsDrawnInPlaceOfTheRestPose) {
    const Mesh moving = testing::MovingCube(3, 10).meshes.front();
    EXPECT_FLOAT_EQ(BuildDrawnMesh(moving, 0, std::nullopt).positions[0], -1);
    EXPECT_FLOAT_EQ(BuildDrawnMesh(moving, 2, std::nullopt).positions[0], 1);
    EXPECT_FLOAT_EQ(BuildDrawnMesh(moving, 2, 0).positions[0], 1);
    // Past the last frame the rest pose shows.
    EXPECT_FLOAT_EQ(BuildDrawnMesh(moving, 9, std::nullopt).positions[0], -1);
}

TEST(Geometry, AMeshWithoutCoordinatesGetsThemFromItsBox) {
    Mesh mesh = testing::Cube().meshes.front();
    mesh.texcoords.clear();
    const DrawnMesh drawn = BuildDrawnMesh(mesh, 0, std::nullopt);
    ASSERT_EQ(drawn.texcoords.size(), mesh.indices.size() * 2);
    for (const float coordinate : drawn.texcoords) {
        EXPECT_GE(coordinate, 0);
        EXPECT_LE(coordinate, 1);
    }
    EXPECT_NE(drawn.texcoords[0], drawn.texcoords[2]);
}

TEST(Geometry, TheBoundsHoldEveryVertexOfEveryFrameThatPlays) {
    const Bounds cube = ModelBounds(testing::Cube());
    EXPECT_FLOAT_EQ(cube.centre[0], 0);
    EXPECT_FLOAT_EQ(cube.radius, std::sqrt(3.0F));
    EXPECT_FLOAT_EQ(ModelBounds(Model()).radius, 1);
    // An animation is framed on all its frames, wherever the rest pose stands: the cube walks
    // 2 along x from where its first frame puts it.
    Model moving = testing::MovingCube(3, 10);
    for (float& coordinate : moving.meshes.front().positions) {
        coordinate += 7;
    }
    const Bounds played = ModelBounds(moving);
    EXPECT_FLOAT_EQ(played.centre[0], 1);
    EXPECT_FLOAT_EQ(played.radius, std::sqrt(4.0F + 1 + 1));
}

}  // namespace
}  // namespace hux
