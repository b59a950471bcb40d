#include "Tbx/dialogs/dialog_targets.h"

#include <array>

namespace velmo {

namespace {

constexpr std::array<std::string_view, mcNone> kMaterialColorProperties = {"Diffuse", "Specular",
                                                                           "Ambience", "Emissive"};
constexpr std::array<std::string_view, lcNone> kLightColorProperties = {"AmbientColor", "Color"};
constexpr std::array<std::string_view, lyNone> kTextureLayerProperties = {
    "Texture", "LightMap", "BlendMap", "DetailMap", "SphereMap"};

}  // namespace

std::string_view MaterialColorProperty(MaterialColorTarget target) {
    return kMaterialColorProperties.at(target);
}

std::string_view LightColorProperty(LightColorTarget target) {
    return kLightColorProperties.at(target);
}

std::string_view TextureLayerProperty(TextureLayer layer) {
    return kTextureLayerProperties.at(layer);
}

}  // namespace velmo
