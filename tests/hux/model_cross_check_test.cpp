// Our readers of the id formats against assimp's, which reads the first frame of each: the
// two must agree on the triangles and on the size of the model.
#include <assimp/postprocess.h>
#include <assimp/scene.h>
#include <gtest/gtest.h>
#include <assimp/Importer.hpp>

#include <algorithm>
#include <variant>

#include "model_fixtures.h"
#include "model_loader.h"
#include "model_shape.h"
#include "support/temp_folder.h"

namespace {

// Extents sorted by size, so that either reader may stand the model on any axis.
std::array<float, 3> SortedExtents(const hux::testing::Bounds& bounds) {
    std::array<float, 3> extents = {bounds.Extent(0), bounds.Extent(1), bounds.Extent(2)};
    std::sort(extents.begin(), extents.end());
    return extents;
}

TEST(ModelCrossCheck, OurReadersAgreeWithAssimpOnTheFirstFrame) {
    kvo::testing::TempFolder folder;
    for (const char* fixture : {"walking.md2", "walking.md3", "walking.mdl"}) {
        const std::string path = (folder.path() / fixture).string();
        hux::fixture::WriteFixture(fixture, path);
        const auto ours = std::get<hux::Model>(hux::LoadModelFile(path));
        Assimp::Importer importer;
        const aiScene* scene = importer.ReadFile(path, aiProcess_Triangulate);
        ASSERT_NE(scene, nullptr) << fixture << ": " << importer.GetErrorString();
        hux::testing::Bounds theirs;
        std::size_t triangles = 0;
        for (unsigned m = 0; m < scene->mNumMeshes; ++m) {
            const aiMesh& mesh = *scene->mMeshes[m];
            triangles += mesh.mNumFaces;
            hux::testing::Grow(theirs,
                               std::vector<float>(&mesh.mVertices[0].x,
                                                  &mesh.mVertices[0].x + 3 * mesh.mNumVertices));
        }
        EXPECT_EQ(hux::testing::Triangles(ours), triangles) << fixture;
        const auto expected = SortedExtents(theirs);
        const auto actual = SortedExtents(hux::testing::BoundsOf(ours, 0));
        for (std::size_t axis = 0; axis < 3; ++axis) {
            EXPECT_NEAR(actual[axis], expected[axis], 1e-3f) << fixture << " extent " << axis;
        }
    }
}

}  // namespace
