// What the 3D dialogs aim at: the colour swatch that the colour dialog and the timer serve, and
// the texture layer that the open dialog loads for, with the message property of each.
#pragma once

#include <cstdint>
#include <string_view>

namespace velmo {

// Not in screen order: 1 is specular and 2 is ambience.
enum MaterialColorTarget : std::uint8_t {
    mcDiffuse = 0,
    mcSpecular = 1,
    mcAmbience = 2,
    mcEmissive = 3,
    mcNone = 4
};

enum LightColorTarget : std::uint8_t { lcAmbient = 0, lcLight = 1, lcNone = 2 };

enum TextureLayer : std::uint8_t {
    lyTexture = 0,
    lyLightMap = 1,
    lyBlendMap = 2,
    lyDetailMap = 3,
    lySphereMap = 4,
    lyNone = 5
};

// The property of "Zyn.Object.<property>:" for a swatch; not for mcNone.
std::string_view MaterialColorProperty(MaterialColorTarget target);
// The property of "Zyn.Light.<property>:" for a swatch; not for lcNone.
std::string_view LightColorProperty(LightColorTarget target);
// The property of "Zyn.Object.<property>:" for a layer; not for lyNone.
std::string_view TextureLayerProperty(TextureLayer layer);

}  // namespace velmo
