// Each scene command, as the dialogs and the zoom thumb send it, and the scene it leaves.
#include <gtest/gtest.h>

#include <functional>

#include "channel/fields.h"
#include "scene.h"

namespace hux {
namespace {

using Kind = SceneChange::Kind;

SceneChange Send(Scene& scene, const std::string& message) {
    return ApplySceneCommand(scene, velmo::SplitMessage(message));
}

struct Case {
    const char* message;
    Kind kind;
    std::function<bool(const Scene&)> holds;
};

TEST(SceneCommands, EachCommandSetsItsPartOfTheScene) {
    const Case cases[] = {
        {"Zyn.Object.Diffuse:255;", Kind::kShading,
         [](const Scene& s) { return s.material.diffuse == 255; }},
        {"Zyn.Object.Ambience:16711680;", Kind::kShading,
         [](const Scene& s) { return s.material.ambience == 0xFF0000; }},
        {"Zyn.Object.Specular:0;", Kind::kShading,
         [](const Scene& s) { return s.material.specular == 0; }},
        {"Zyn.Object.Emissive:16777215;", Kind::kShading,
         [](const Scene& s) { return s.material.emissive == 0xFFFFFF; }},
        {"Zyn.Object.SpecularPower:999;", Kind::kShading,
         [](const Scene& s) { return s.material.specularPower == 999; }},
        {"Zyn.Object.SpecularPower:5000;", Kind::kShading,
         [](const Scene& s) { return s.material.specularPower == 999; }},
        {"Zyn.Object.Smoothing:52;", Kind::kNormals,
         [](const Scene& s) { return s.material.smoothing == 52; }},
        {"Zyn.Object.Smoothing:0;", Kind::kNormals,
         [](const Scene& s) { return s.material.smoothing == 0; }},
        {"Zyn.Object.Wireframe:1;", Kind::kShading,
         [](const Scene& s) { return s.material.wireframe; }},
        {"Zyn.Object.Wireframe:0;", Kind::kSame,
         [](const Scene& s) { return !s.material.wireframe; }},
        {"Zyn.Object.Light:1;", Kind::kShading, [](const Scene& s) { return s.material.unlit; }},
        {"Zyn.Object.Light:0;", Kind::kSame, [](const Scene& s) { return !s.material.unlit; }},
        {"Zyn.Light.AmbientColor:65280;", Kind::kShading,
         [](const Scene& s) { return s.light.ambientColor == 0x00FF00; }},
        {"Zyn.Light.Color:255;", Kind::kShading,
         [](const Scene& s) { return s.light.color == 255; }},
        {"Zyn.Light.Ambient:100;", Kind::kShading,
         [](const Scene& s) { return s.light.ambient == 100; }},
        {"Zyn.Light.Power:10000;", Kind::kShading,
         [](const Scene& s) { return s.light.power == 10000; }},
        {"Zyn.Light.Power:0;", Kind::kShading, [](const Scene& s) { return s.light.power == 0; }},
        {"Zyn.Camera.FOV:-944;", Kind::kShading,
         [](const Scene& s) { return s.fieldOfView == -944; }},
        {"Zyn.Camera.FOV:-784;", Kind::kSame, [](const Scene& s) { return s.fieldOfView == -784; }},
        {"Zyn.Camera.FOV:-2000;", Kind::kShading,
         [](const Scene& s) { return s.fieldOfView == -944; }},
    };
    for (const Case& one : cases) {
        Scene scene;
        const SceneChange change = Send(scene, one.message);
        EXPECT_EQ(change.kind, one.kind) << one.message;
        EXPECT_TRUE(one.holds(scene)) << one.message;
    }
}

TEST(SceneCommands, LayersAndEffectsAreAskedForWithTheirPath) {
    struct PathCase {
        const char* message;
        Kind kind;
        Layer layer;
        const char* path;
    };
    const PathCase cases[] = {
        {"Zyn.Object.Texture:C:\\maps\\a.b.png;", Kind::kLayer, Layer::kTexture,
         "C:\\maps\\a.b.png"},
        {"Zyn.Object.LightMap:/m/l.tga;", Kind::kLayer, Layer::kLightMap, "/m/l.tga"},
        {"Zyn.Object.BlendMap:/m/b.dds;", Kind::kLayer, Layer::kBlendMap, "/m/b.dds"},
        {"Zyn.Object.DetailMap:/m/d.jpg;", Kind::kLayer, Layer::kDetailMap, "/m/d.jpg"},
        {"Zyn.Object.SphereMap:/m/s.bmp;", Kind::kLayer, Layer::kSphereMap, "/m/s.bmp"},
        {"Zyn.Object.Effect:/fx/toon.fx;", Kind::kEffect, Layer::kTexture, "/fx/toon.fx"},
        {"Zyn.Object.Effect:/fx/toon.fx,0;", Kind::kEffect, Layer::kTexture, "/fx/toon.fx"},
        {"Zyn.Object.Effect:/fx/a,0b.psh,0;", Kind::kEffect, Layer::kTexture, "/fx/a,0b.psh"},
        {"Zyn.Object.Effect:;", Kind::kEffect, Layer::kTexture, ""},
    };
    for (const PathCase& one : cases) {
        Scene scene;
        const SceneChange change = Send(scene, one.message);
        EXPECT_EQ(change.kind, one.kind) << one.message;
        EXPECT_EQ(change.layer, one.layer) << one.message;
        EXPECT_EQ(change.path, one.path) << one.message;
        // The scene takes the path only once the file was read.
        EXPECT_EQ(scene.layers, Scene().layers) << one.message;
        EXPECT_EQ(scene.effect, "") << one.message;
    }
}

TEST(SceneCommands, AColourSentAgainChangesNothing) {
    Scene scene;
    EXPECT_EQ(Send(scene, "Zyn.Object.Diffuse:255;").kind, Kind::kShading);
    for (int tick = 0; tick < 4; ++tick) {
        EXPECT_EQ(Send(scene, "Zyn.Object.Diffuse:255;").kind, Kind::kSame);
    }
    // The dialogs start white: a white colour before any other is no change either.
    EXPECT_EQ(Send(scene, "Zyn.Light.Color:16777215;").kind, Kind::kSame);
    EXPECT_EQ(Send(scene, "Zyn.Object.Smoothing:50;").kind, Kind::kNormals);
    EXPECT_EQ(Send(scene, "Zyn.Object.Smoothing:50;").kind, Kind::kSame);
}

TEST(SceneCommands, ValuesThatAreNotUnderstoodLeaveTheSceneAlone) {
    const char* messages[] = {
        "Zyn.Object.Diffuse:red;", "Zyn.Object.Diffuse:-1;", "Zyn.Object.Diffuse:16777216;",
        "Zyn.Object.Wireframe:2;", "Zyn.Object.Light:yes;",  "Zyn.Light.Power:;",
        "Zyn.Object.Colour:255;",  "Zyn.Camera.Zoom:-700;",  "Zyn.Light.Texture:/a.png;",
        "Zyn.File.Open:/a.x;",
    };
    for (const char* message : messages) {
        Scene scene;
        EXPECT_EQ(Send(scene, message).kind, Kind::kNone) << message;
        EXPECT_EQ(scene.material.diffuse, Scene().material.diffuse) << message;
        EXPECT_EQ(scene.material.wireframe, false) << message;
        EXPECT_EQ(scene.light.power, Scene().light.power) << message;
    }
}

TEST(SceneCommands, TheZoomMapIsLinearAndFramedAtTheThumbsStart) {
    EXPECT_FLOAT_EQ(FieldOfViewDegrees(kFramedFieldOfView), 45.0F);
    EXPECT_FLOAT_EQ(FieldOfViewDegrees(-608), 80.2F);
    EXPECT_FLOAT_EQ(FieldOfViewDegrees(-944), 13.0F);
    EXPECT_NEAR(FieldOfViewDegrees(-776) - FieldOfViewDegrees(-784), 1.6F, 1e-4);
}

}  // namespace
}  // namespace hux
