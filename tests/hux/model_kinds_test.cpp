// Every kind the 3D module reads, from a fixture of the tests, read in this process.
#include <gtest/gtest.h>

#include <cctype>
#include <variant>

#include "byte_writer.h"
#include "model_fixtures.h"
#include "model_loader.h"
#include "model_shape.h"
#include "quake_fixtures.h"
#include "support/temp_folder.h"

namespace {

using hux::testing::BoundsOf;

struct KindCase {
    const char* fixture;
    std::size_t triangles;
    std::size_t frames;  // 0 for a still model
    float upright;       // height on y over width on x, whichever axis the format stands on
    float wider = 1;     // width and height of the last frame over those of the first
    float taller = 1;
};

// Assimp's animations last one second, baked at 30 frames per second; the id formats keep theirs.
// The walking boxes are twice as tall as wide and grow by half; the skinned box's top rises by 1
// of its height of 4. The map's arch rises 3 over a floor 8 wide.
const KindCase kKinds[] = {
    {"box.x", 12, 0, 1},
    {"box.3ds", 12, 0, 1},
    {"walking.x", 12, 31, 2, 1.5f, 1.5f},
    {"walking-bone.x", 12, 31, 2, 1, 1.25f},
    {"walking.3ds", 12, 31, 2, 1.5f, 1.5f},
    {"walking.md2", 12, 4, 2, 1.5f, 1.5f},
    {"walking.md3", 12, 4, 2, 1.5f, 1.5f},
    {"walking.mdl", 12, 3, 2, 1.5f, 1.5f},
    {"walking-halflife.mdl", 12, 9, 2, 1, 1.25f},
    {"box-gamestudio.mdl", 12, 0, 2},
    {"room.bsp", 2 + 32, 0, 3.0f / 8},
};

class ModelKinds : public ::testing::TestWithParam<KindCase> {
  protected:
    hux::Model Load() {
        const std::string path = (folder_.path() / GetParam().fixture).string();
        hux::fixture::WriteFixture(GetParam().fixture, path);
        hux::LoadResult result = hux::LoadModelFile(path);
        if (const auto* failure = std::get_if<hux::LoadFailure>(&result)) {
            ADD_FAILURE() << GetParam().fixture << ": " << failure->reason;
            return {};
        }
        return std::get<hux::Model>(std::move(result));
    }

    kvo::testing::TempFolder folder_;
};

TEST_P(ModelKinds, LoadsEveryTriangleAndFrame) {
    const hux::Model model = Load();
    EXPECT_EQ(model.name, GetParam().fixture);
    EXPECT_EQ(hux::testing::Triangles(model), GetParam().triangles);
    EXPECT_EQ(hux::testing::Frames(model), GetParam().frames);
    EXPECT_EQ(model.frameRate > 0, GetParam().frames > 0);
}

TEST_P(ModelKinds, TrianglesFaceOutwardWithTheirNormals) {
    const hux::Model model = Load();
    EXPECT_EQ(hux::testing::FacingAway(model), 0u);
    if (std::string_view(GetParam().fixture) != "room.bsp") {
        EXPECT_EQ(hux::testing::NormalsInward(model), 0u);
    }
}

TEST_P(ModelKinds, StandsOnY) {
    const hux::testing::Bounds bounds = BoundsOf(Load());
    const float ratio = bounds.Extent(1) / bounds.Extent(0);
    EXPECT_NEAR(ratio, GetParam().upright, 0.05f);
}

TEST_P(ModelKinds, AnimationMovesTheModel) {
    const hux::Model model = Load();
    if (GetParam().frames == 0) {
        GTEST_SKIP() << "a still model";
    }
    const hux::testing::Bounds first = BoundsOf(model, 0);
    const hux::testing::Bounds last = BoundsOf(model, GetParam().frames - 1);
    EXPECT_NEAR(last.Extent(0) / first.Extent(0), GetParam().wider, 0.02f);
    EXPECT_NEAR(last.Extent(1) / first.Extent(1), GetParam().taller, 0.02f);
    const hux::testing::Bounds rest = BoundsOf(model);
    for (std::size_t axis = 0; axis < 3; ++axis) {
        EXPECT_NEAR(rest.Extent(axis), first.Extent(axis), 0.02f) << "the rest pose is the first";
    }
}

INSTANTIATE_TEST_SUITE_P(Fixtures, ModelKinds, ::testing::ValuesIn(kKinds), [](const auto& param) {
    std::string name = param.param.fixture;
    for (char& c : name) {
        c = std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
    }
    return name;
});

TEST(ModelHalfLife, TheSequenceLastsItsFramesAtItsRate) {
    // Three frames at 10 per second: 0.3 s, the last pose shown for its whole frame.
    kvo::testing::TempFolder folder;
    const std::string path = (folder.path() / "walking-halflife.mdl").string();
    hux::fixture::WriteFixture("walking-halflife.mdl", path);
    const hux::Model model = std::get<hux::Model>(hux::LoadModelFile(path));
    ASSERT_GT(model.frameRate, 0);
    EXPECT_NEAR(static_cast<double>(hux::testing::Frames(model)) / model.frameRate, 0.3, 1e-9);
}

TEST(ModelHalfLife, TheBindPosePutsEachBonesVerticesWhereTheyStand) {
    // The same box, its top corners stored in the frame of a bone that stands and turns: the
    // rest pose, and the first frame, are the box all the same.
    kvo::testing::TempFolder folder;
    const auto load = [&](bool placedTop) {
        const std::string path =
            (folder.path() / (placedTop ? "placed.mdl" : "plain.mdl")).string();
        hux::fixture::WriteBytes(path, hux::fixture::HalfLifeMdlBytes({0, 0, 0}, placedTop));
        return std::get<hux::Model>(hux::LoadModelFile(path));
    };
    const hux::Model plain = load(false);
    const hux::Model placed = load(true);
    for (const std::size_t frame : {SIZE_MAX, std::size_t{0}}) {
        const hux::testing::Bounds a = BoundsOf(plain, frame);
        const hux::testing::Bounds b = BoundsOf(placed, frame);
        for (std::size_t axis = 0; axis < 3; ++axis) {
            EXPECT_NEAR(a.low[axis], b.low[axis], 1e-4f) << frame << " " << axis;
            EXPECT_NEAR(a.high[axis], b.high[axis], 1e-4f) << frame << " " << axis;
        }
    }
}

TEST(ModelGameStudio, NormalsComeOutOfTheBoxWhicheverWayTheFileStoresThem) {
    kvo::testing::TempFolder folder;
    const std::string path = (folder.path() / "box.mdl").string();
    for (const bool inward : {false, true}) {
        hux::fixture::WriteBytes(
            path, hux::fixture::GameStudioMdlBytes({200, 200, 200}, {.normalsInward = inward}));
        const hux::Model model = std::get<hux::Model>(hux::LoadModelFile(path));
        EXPECT_EQ(hux::testing::FacingAway(model), 0u) << inward;
        EXPECT_EQ(hux::testing::NormalsInward(model), 0u) << inward;
    }
}

TEST(ModelMap, FloorFacesUpAndThePatchIsCurved) {
    kvo::testing::TempFolder folder;
    const std::string path = (folder.path() / "room.bsp").string();
    hux::fixture::WriteFixture("room.bsp", path);
    const hux::Model model = std::get<hux::Model>(hux::LoadModelFile(path));
    const hux::testing::Bounds bounds = BoundsOf(model);
    // Map units stand on z: the arch's top, 4 units over the floor in z, is 3 over it in y.
    EXPECT_NEAR(bounds.low[1], 0.0f, 1e-4f);
    EXPECT_NEAR(bounds.high[1], 3.0f, 1e-4f);
    for (std::size_t i = 1; i < model.meshes[0].normals.size(); i += 3) {
        EXPECT_NEAR(model.meshes[0].normals[i], 1.0f, 1e-4f);
    }
}

}  // namespace
