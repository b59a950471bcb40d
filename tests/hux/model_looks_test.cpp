// The file's own look, as the loader reads it: textures found where each format's tools look,
// material colours, light maps, and where a map is seen from.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <variant>

#include "byte_writer.h"
#include "game_look_fixtures.h"
#include "model_loader.h"
#include "pk3_writer.h"
#include "quake_fixtures.h"
#include "support/temp_folder.h"
#include "textured_fixtures.h"

namespace {

namespace fs = std::filesystem;
using hux::fixture::Rgb;

// The colour a mesh shows under white light: its texture's first pixel times its colour.
Rgb Look(const hux::Model& model, const hux::Mesh& mesh) {
    std::array<float, 3> colour = mesh.color;
    if (mesh.texture >= 0) {
        const hux::Image& image = model.images.at(static_cast<std::size_t>(mesh.texture));
        for (std::size_t channel = 0; channel < 3; ++channel) {
            colour[channel] *= image.rgba.at(channel) / 255.0f;
        }
    }
    const auto byte = [](float c) { return static_cast<std::uint8_t>(std::lround(c * 255)); };
    return {byte(colour[0]), byte(colour[1]), byte(colour[2])};
}

bool Near(Rgb a, Rgb b) {
    return std::abs(a.r - b.r) <= 2 && std::abs(a.g - b.g) <= 2 && std::abs(a.b - b.b) <= 2;
}

bool Shows(const hux::Model& model, Rgb colour) {
    return std::any_of(model.meshes.begin(), model.meshes.end(),
                       [&](const hux::Mesh& mesh) { return Near(Look(model, mesh), colour); });
}

class ModelLooks : public ::testing::Test {
  protected:
    hux::Model Load(const fs::path& path) {
        hux::LoadResult result = hux::LoadModelFile(path.string());
        if (const auto* failure = std::get_if<hux::LoadFailure>(&result)) {
            ADD_FAILURE() << path << ": " << failure->reason;
            return {};
        }
        return std::get<hux::Model>(std::move(result));
    }

    kvo::testing::TempFolder folder_;
};

struct LookCase {
    const char* fixture;
    Rgb colour;
};

TEST_F(ModelLooks, EveryKindWearsItsOwnTextureOrColour) {
    const LookCase cases[] = {
        {"skinned.md2", hux::fixture::kSkinGreen},
        {"skinned.md3", hux::fixture::kSkinBlue},
        {"textured.3ds", hux::fixture::kTextureRed},
        {"coloured.x", hux::fixture::kMaterialYellow},
        {"skinned-halflife.mdl", hux::fixture::kEmbeddedOrange},
        {"skinned-gamestudio.mdl", hux::fixture::kEmbeddedTeal},
        {"room.bsp", hux::fixture::kWallBlue},
        {"room.bsp", hux::fixture::kWallYellow},
    };
    for (const LookCase& one : cases) {
        const fs::path folder = folder_.path() / one.fixture;
        const hux::Model model = Load(hux::fixture::WriteTexturedFixture(one.fixture, folder));
        EXPECT_TRUE(Shows(model, one.colour)) << one.fixture;
        EXPECT_TRUE(model.notes.empty()) << one.fixture << ": " << model.notes.front();
    }
}

TEST_F(ModelLooks, AGameStudioSkinOfOneColourColoursTheMesh) {
    // Assimp reads such a skin as the colour of a nameless material, not as a texture.
    const fs::path path = folder_.path() / "painted.mdl";
    hux::fixture::WriteBytes(
        path.string(),
        hux::fixture::GameStudioMdlBytes(hux::fixture::kEmbeddedTeal, {.oneColourSkin = true}));
    const hux::Model model = Load(path);
    ASSERT_EQ(model.meshes.size(), 1U);
    EXPECT_EQ(model.meshes.front().texture, -1);
    EXPECT_TRUE(Shows(model, hux::fixture::kEmbeddedTeal));
}

TEST_F(ModelLooks, AMissingTextureLeavesTheColourAndIsNotedOnce) {
    const fs::path model = hux::fixture::WriteTexturedFixture("room.bsp", folder_.path());
    fs::remove(folder_.path() / "game/textures/room/yellow.bmp");
    const hux::Model room = Load(model);
    // Five faces name the yellow texture: one note for all of them.
    ASSERT_EQ(room.notes.size(), 1U);
    EXPECT_NE(room.notes.front().find("textures/room/yellow.jpg"), std::string::npos);
    EXPECT_TRUE(Shows(room, hux::fixture::kWallBlue));
    EXPECT_TRUE(Shows(room, {255, 255, 255}));
}

TEST_F(ModelLooks, AnUnreadableTextureIsNotedAndTheModelStillShows) {
    const fs::path model = hux::fixture::WriteTexturedFixture("skinned.md2", folder_.path());
    hux::fixture::WriteBytes((folder_.path() / "game/models/box/Skin.PCX").string(),
                             {10, 5, 1, 8, 0, 0});
    const hux::Model box = Load(model);
    ASSERT_EQ(box.meshes.size(), 1U);
    EXPECT_EQ(box.meshes.front().texture, -1);
    EXPECT_EQ(box.notes.size(), 1U);
}

TEST_F(ModelLooks, TheMapsLightMapsGoWithTheirFaces) {
    const hux::Model room = Load(hux::fixture::WriteTexturedFixture("room.bsp", folder_.path()));
    std::size_t lit = 0;
    for (const hux::Mesh& mesh : room.meshes) {
        ASSERT_GE(mesh.lightMap, 0);
        EXPECT_EQ(mesh.lightMapTexcoords.size(), mesh.positions.size() / 3 * 2);
        const hux::Image& light = room.images.at(static_cast<std::size_t>(mesh.lightMap));
        // Stored at half brightness, as the game keeps them.
        const bool floor = light.rgba[0] == 2 * hux::fixture::kFloorLight[0];
        lit += floor ? 0 : 1;
        EXPECT_TRUE(floor || light.rgba[0] == 255);
    }
    EXPECT_GE(lit, 2U);
}

struct ViewCase {
    bool playerStart;
    std::array<float, 3> eye;
    float yaw;
};

TEST_F(ModelLooks, AMapIsSeenFromItsPlayerStartElseFromItsMiddle) {
    // The start stands 8 above the floor and looks along the map's +y, which is -z here; the
    // eyes are 26 higher. Without it: the middle of the room, along x (as long as z here).
    const ViewCase cases[] = {{true, {0, 34, 0}, 0}, {false, {0, 64, 0}, 90}};
    for (const ViewCase& one : cases) {
        const fs::path path = folder_.path() / (one.playerStart ? "start.bsp" : "middle.bsp");
        hux::fixture::WriteBytes(path.string(), hux::fixture::Quake3RoomBytes(one.playerStart));
        const hux::Model room = Load(path);
        ASSERT_TRUE(room.viewpoint.has_value());
        for (std::size_t axis = 0; axis < 3; ++axis) {
            EXPECT_NEAR(room.viewpoint->eye[axis], one.eye[axis], 1e-3) << axis;
        }
        EXPECT_FLOAT_EQ(room.viewpoint->yawDegrees, one.yaw);
    }
}

struct ScriptCase {
    const char* what;
    std::string stages;  // what the shader holds after its name
    hux::Stage stage;
    bool lightMapped;
};

TEST_F(ModelLooks, AShaderScriptInTheArchiveGivesItsSurfaceItsImageAndHowItIsLaidOn) {
    using enum hux::BlendFactor;
    using hux::AlphaTest;
    const std::string picture = hux::fixture::kQuadPicture;
    const ScriptCase cases[] = {
        {"light map, then the image filtered over it, alpha-tested, both sides",
         "{\n qer_editorimage textures/other.tga // for the editor\n surfaceparm nonsolid\n"
         " cull none\n {\n  map $lightmap\n  rgbGen identity\n }\n"
         " {\n  map " +
             picture + "\n  blendFunc GL_DST_COLOR GL_ZERO\n  alphaFunc GE128\n }\n}\n",
         {kOne, kZero, AlphaTest::kHalfOrAbove, true},
         true},
        {"clamped, added, no light map",
         "{\n\t{\n\t\tclampMap " + picture + "\n\t\tblendFunc add\n\t}\n}\n",
         {kOne, kOne, AlphaTest::kNone, false},
         false},
        {"the first frame of an animation, blended, two-sided",
         "{ cull twosided\n { animMap 8 " + picture +
             " textures/images/next.tga\n"
             " blendfunc blend\n alphaFunc LT128 }\n { map $lightmap } }\n",
         {kSourceAlpha, kOneMinusSourceAlpha, AlphaTest::kBelowHalf, true},
         true},
        {"filtered, in explicit factors of another letter case",
         "/* a block\n comment */ {\n {\n map " + picture +
             "\n blendFunc gl_one_minus_dst_color GL_SRC_ALPHA\n alphaFunc GT0\n }\n}\n",
         {kOneMinusDestinationColor, kSourceAlpha, AlphaTest::kAboveZero, false},
         false},
        {"factors we do not know leave it opaque",
         "{\n {\n map " + picture + "\n blendFunc GL_BOGUS GL_ONE\n }\n}\n",
         {kOne, kZero, AlphaTest::kNone, false},
         false},
        {"no stage at all: drawn as if unscripted",
         "{\n surfaceparm metalsteps\n}\n",
         {kOne, kZero, AlphaTest::kNone, false},
         true},
    };
    for (const ScriptCase& one : cases) {
        const fs::path folder = folder_.path() / one.what;
        hux::fixture::QuadMap quad;
        // Without a stage the surface looks for an image of its own name: let that be the
        // picture's.
        const bool stageless = one.stages.find(picture) == std::string::npos;
        const std::string name = stageless ? "textures/images/PICTURE" : "textures/look/QUAD";
        // Another shader before it, and the face's shader named with an extension.
        quad.script = "textures/look/other\n{\n {\n map textures/other.tga\n }\n}\n" + name + "\n" +
                      one.stages;
        quad.shader = stageless ? "textures/images/picture.tga" : "textures/look/quad.tga";
        quad.picture = hux::fixture::PlainPicture(hux::fixture::kSkinGreen);
        quad.lightMapped = true;
        quad.light = {100, 100, 100};
        const hux::Model map = Load(hux::fixture::WriteQuadMap(folder, quad));
        ASSERT_EQ(map.meshes.size(), 1U) << one.what;
        const hux::Mesh& mesh = map.meshes.front();
        EXPECT_TRUE(Shows(map, hux::fixture::kSkinGreen)) << one.what;
        EXPECT_TRUE(mesh.stage == one.stage) << one.what;
        EXPECT_EQ(mesh.lightMap >= 0, one.lightMapped) << one.what;
        EXPECT_TRUE(map.notes.empty()) << one.what << ": " << map.notes.front();
    }
}

TEST_F(ModelLooks, ANodrawSurfaceIsLeftOut) {
    hux::fixture::QuadMap quad;
    quad.script = "textures/look/quad\n{\n surfaceparm nodraw\n {\n map x.tga\n }\n}\n";
    quad.picture = hux::fixture::PlainPicture(hux::fixture::kSkinGreen);
    const hux::LoadResult result =
        hux::LoadModelFile(hux::fixture::WriteQuadMap(folder_.path(), quad).string());
    ASSERT_TRUE(std::holds_alternative<hux::LoadFailure>(result));
    EXPECT_EQ(std::get<hux::LoadFailure>(result).reason, "в модели нет треугольников");
}

TEST_F(ModelLooks, AnMd2WhoseSkinsMissTakesTheOnlyImageBesideIt) {
    const fs::path model = folder_.path() / "box.md2";
    hux::fixture::WriteBytes(model.string(), hux::fixture::Md2Bytes(4, "models/gone/skin.pcx"));
    hux::fixture::WriteBytes((folder_.path() / "renamed.pcx").string(),
                             hux::fixture::PcxBytes(8, hux::fixture::kSkinGreen));
    const hux::Model alone = Load(model);
    EXPECT_TRUE(Shows(alone, hux::fixture::kSkinGreen));
    EXPECT_TRUE(alone.notes.empty());
    // Of two images, neither is the model's for sure.
    hux::fixture::WriteBytes((folder_.path() / "other.tga").string(),
                             hux::fixture::TgaBytes(8, hux::fixture::kSkinBlue));
    const hux::Model two = Load(model);
    EXPECT_EQ(two.meshes.front().texture, -1);
    ASSERT_EQ(two.notes.size(), 1U);
    EXPECT_NE(two.notes.front().find("models/gone/skin.pcx"), std::string::npos);
}

TEST_F(ModelLooks, AnMd3OutsideAGameFolderNamesWhatItDidNotFind) {
    const fs::path model = folder_.path() / "lower.md3";
    hux::fixture::WriteBytes(model.string(), hux::fixture::Md3Bytes(4));
    const hux::Model bare = Load(model);
    ASSERT_EQ(bare.notes.size(), 1U);
    EXPECT_NE(bare.notes.front().find("поверхность box"), std::string::npos) << bare.notes.front();
    const std::string skin = "box,models/players/box/blue.tga\n";
    hux::fixture::WriteBytes((folder_.path() / "lower_default.skin").string(),
                             std::vector<std::uint8_t>(skin.begin(), skin.end()));
    const hux::Model skinned = Load(model);
    ASSERT_EQ(skinned.notes.size(), 1U);
    EXPECT_NE(skinned.notes.front().find("models/players/box/blue.tga: не найдена"),
              std::string::npos);
}

TEST_F(ModelLooks, AnMd3SkinNamingAShaderWearsTheScriptsImage) {
    // A player model's part whose skin names a shader: its image is another file of the archive.
    const fs::path game = folder_.path() / "game";
    fs::create_directories(game / "models/players/box");
    const std::string script =
        "models/players/box/wing\n{\n cull disable\n {\n  map models/players/box/membrane.tga\n"
        "  blendFunc blend\n }\n}\n";
    hux::fixture::WritePk3(
        game / "pak0.pk3",
        {{"scripts/players.shader", {script.begin(), script.end()}},
         {"models/players/box/membrane.tga", hux::fixture::PlainPicture(hux::fixture::kSkinBlue)}});
    const std::string skin = "box,models/players/box/wing\n";
    hux::fixture::WriteBytes((game / "models/players/box/lower_default.skin").string(),
                             {skin.begin(), skin.end()});
    const fs::path model = game / "models/players/box/lower.md3";
    hux::fixture::WriteBytes(model.string(), hux::fixture::Md3Bytes(4));
    const hux::Model part = Load(model);
    EXPECT_TRUE(Shows(part, hux::fixture::kSkinBlue));
    EXPECT_TRUE(part.notes.empty());
    const hux::Stage blended{hux::BlendFactor::kSourceAlpha, hux::BlendFactor::kOneMinusSourceAlpha,
                             hux::AlphaTest::kNone, true};
    EXPECT_TRUE(part.meshes.front().stage == blended);
}

}  // namespace
