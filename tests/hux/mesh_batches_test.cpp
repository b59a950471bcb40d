// Meshes of one look merged into one batch by the loader, and the module's refusal of answers
// whose meshes would cost it more than their bytes.
#include <gtest/gtest.h>

#include <variant>

#include "mesh_batches.h"
#include "model_check.h"
#include "model_wire.h"

namespace {

hux::Mesh Triangle(float x, hux::Look look = {}) {
    hux::Mesh mesh;
    static_cast<hux::Look&>(mesh) = look;
    mesh.positions = {x, 0, 0, x + 1, 0, 0, x, 1, 0};
    mesh.normals = {0, 0, 1, 0, 0, 1, 0, 0, 1};
    mesh.indices = {0, 1, 2};
    return mesh;
}

TEST(MeshBatches, MeshesOfOneLookBecomeOneInTheOrderOfTheirFirst) {
    hux::Look red;
    red.color = {1, 0, 0};
    hux::Model model;
    model.meshes = {Triangle(0), Triangle(1, red), hux::Mesh{}, Triangle(2), Triangle(3, red)};
    hux::MergeSharedLooks(model);
    ASSERT_EQ(model.meshes.size(), 2u);
    const hux::Mesh& white = model.meshes[0];
    EXPECT_EQ(static_cast<const hux::Look&>(white), hux::Look{});
    EXPECT_EQ(white.positions.size(), 18u);
    EXPECT_EQ(white.normals.size(), 18u);
    EXPECT_EQ(white.indices, (std::vector<std::uint32_t>{0, 1, 2, 3, 4, 5}));
    // The second triangle of the batch is the third mesh's, moved with its own corners.
    EXPECT_EQ(white.positions[9], 2);
    EXPECT_EQ(static_cast<const hux::Look&>(model.meshes[1]), red);
    EXPECT_NO_THROW(hux::CheckModel(model));
}

// Meshes that differ in what they carry stay apart: drawn as one, one would lose its own.
TEST(MeshBatches, MeshesThatCarryOtherArraysOrLooksStayApart) {
    const auto withTexcoords = [] {
        hux::Mesh mesh = Triangle(1);
        mesh.texcoords = {0, 0, 1, 0, 0, 1};
        return mesh;
    };
    const auto withColors = [] {
        hux::Mesh mesh = Triangle(1);
        mesh.colors.assign(9, 0.5F);
        return mesh;
    };
    const auto withFrames = [] {
        hux::Mesh mesh = Triangle(1);
        mesh.frames = {{mesh.positions, mesh.normals}};
        return mesh;
    };
    const auto textured = [] {
        hux::Mesh mesh = Triangle(1);
        mesh.texture = 0;
        return mesh;
    };
    for (const auto& other : {+withTexcoords, +withColors, +withFrames, +textured}) {
        hux::Model model;
        model.meshes = {Triangle(0), other()};
        hux::MergeSharedLooks(model);
        EXPECT_EQ(model.meshes.size(), 2u);
    }
}

TEST(MeshBatches, FramesOfMergedMeshesStayTogether) {
    hux::Model model;
    for (float x : {0.0F, 5.0F}) {
        hux::Mesh mesh = Triangle(x);
        mesh.frames = {{mesh.positions, mesh.normals}, {mesh.positions, mesh.normals}};
        mesh.frames[1].positions[0] += 10;
        model.meshes.push_back(mesh);
    }
    model.frameRate = 10;
    hux::MergeSharedLooks(model);
    ASSERT_EQ(model.meshes.size(), 1u);
    ASSERT_EQ(model.meshes[0].frames.size(), 2u);
    EXPECT_EQ(model.meshes[0].frames[1].positions.size(), 18u);
    EXPECT_EQ(model.meshes[0].frames[1].positions[9], 15);
    EXPECT_NO_THROW(hux::CheckModel(model));
}

// Answers inside the budget on the wire whose meshes would take far more in the module: each is
// refused before its meshes are made.
TEST(MeshBatches, AnswersOfManyOrEmptyMeshesAreRefused) {
    hux::Model empty;
    empty.meshes = {Triangle(0), hux::Mesh{}};
    hux::Model many;
    many.meshes.assign(hux::kMostMeshes + 1, Triangle(0));
    hux::Model wide;
    wide.meshes = {Triangle(0)};
    wide.meshes[0].indices.assign(std::size_t{3} << 20, 0);
    const std::pair<const hux::Model*, std::uint64_t> answers[] = {
        {&empty, hux::kModelBudgetBytes},
        {&many, hux::kModelBudgetBytes},
        // Twelve MiB of corners, which the renderer makes five times as many bytes of.
        {&wide, std::uint64_t{32} << 20},
    };
    for (const auto& [model, budget] : answers) {
        const std::vector<std::uint8_t> message = hux::EncodeResult(*model);
        EXPECT_THROW(hux::DecodeResult(message, budget), hux::FormatError)
            << model->meshes.size() << " meshes";
    }
}

}  // namespace
