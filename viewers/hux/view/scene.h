// What the scene commands set: the shown object's material, the lighting, the layers, the view.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "channel/fields.h"

namespace hux {

// 0x00BBGGRR colours, as the dialogs send them.
struct Material {
    std::uint32_t diffuse = 0xFFFFFF;
    std::uint32_t ambience = 0xFFFFFF;
    std::uint32_t specular = 0xFFFFFF;
    std::uint32_t emissive = 0;
    int specularPower = 0;  // the Phong exponent; 0 shows no highlight
    // 0 flat to 100 fully smooth; nothing keeps the model's own normals.
    std::optional<int> smoothing;
    bool wireframe = false;
    bool unlit = false;
};

struct Lighting {
    std::uint32_t ambientColor = 0xFFFFFF;
    std::uint32_t color = 0xFFFFFF;
    int ambient = 20;  // percent of the ambient colour that lights every side
    int power = 5000;  // 6250 lights the side facing the light with the full light colour
};

enum class Layer { kTexture, kLightMap, kBlendMap, kDetailMap, kSphereMap };
inline constexpr std::size_t kLayerCount = 5;

// The field of view where the zoom thumb starts, as the camera framed the model.
inline constexpr int kFramedFieldOfView = -784;

struct Scene {
    Material material;
    Lighting light;
    // The images and the effect now shown; a path that could not be read is not taken.
    std::array<std::string, kLayerCount> layers;
    std::string effect;
    int fieldOfView = kFramedFieldOfView;
};

// What applying a command asks of the viewer.
struct SceneChange {
    enum class Kind {
        kNone,     // not a scene command, or a value that is not understood
        kSame,     // the scene already was so: nothing to draw again
        kShading,  // draw again
        kNormals,  // make the normals again, then draw
        kLayer,    // read the image at path for layer, then draw
        kEffect,   // read the effect at path (empty: the built-in shading), then draw
    };
    Kind kind = Kind::kNone;
    Layer layer = Layer::kTexture;
    std::string path;
};

// Applies an Object, Light or Camera command to scene. Layers and the effect are only asked
// for, again on every command, since the file may have changed: the caller stores the path
// once the file was read.
SceneChange ApplySceneCommand(Scene& scene, const velmo::MessageFields& message);

// The view angle in degrees for a zoom value.
float FieldOfViewDegrees(int value);

}  // namespace hux
