#include "assimp_materials.h"

#include "module_language.h"

#include <assimp/material.h>

#include <algorithm>
#include <cmath>

namespace hux {

namespace {

// Compressed embedded textures hold a file's bytes, mWidth of them; others hold mWidth x mHeight
// BGRA texels.
std::variant<Image, ImageFailure> EmbeddedImage(const aiTexture& texture) {
    if (texture.pcData == nullptr) {
        return ImageFailure{velmo::ModuleText("в ней нет данных")};
    }
    if (texture.mHeight == 0) {
        if (texture.mWidth > kImageFileCap) {
            return ImageFailure{velmo::ModuleText("слишком велика для чтения")};
        }
        const auto* bytes = reinterpret_cast<const std::uint8_t*>(texture.pcData);
        return DecodeImage(std::vector<std::uint8_t>(bytes, bytes + texture.mWidth));
    }
    if (texture.mWidth > static_cast<unsigned>(kLargestImageSide) ||
        texture.mHeight > static_cast<unsigned>(kLargestImageSide)) {
        return ImageFailure{velmo::ModuleText("слишком велика для показа")};
    }
    Image image{static_cast<int>(texture.mWidth), static_cast<int>(texture.mHeight), {}};
    const std::size_t texels = std::size_t{texture.mWidth} * texture.mHeight;
    image.rgba.reserve(texels * 4);
    for (std::size_t texel = 0; texel < texels; ++texel) {
        const aiTexel& at = texture.pcData[texel];
        image.rgba.insert(image.rgba.end(), {at.r, at.g, at.b, at.a});
    }
    return image;
}

std::int32_t DiffuseTexture(const aiScene& scene, const aiMaterial& material,
                            TextureShelf& textures) {
    aiString path;
    if (material.GetTexture(aiTextureType_DIFFUSE, 0, &path) != AI_SUCCESS || path.length == 0) {
        return -1;
    }
    if (const aiTexture* embedded = scene.GetEmbeddedTexture(path.C_Str())) {
        auto image = EmbeddedImage(*embedded);
        if (auto* failure = std::get_if<ImageFailure>(&image)) {
            textures.Note(velmo::Filled(
                velmo::ModuleText("встроенная текстура %1: %2; поверхность остаётся своего цвета"),
                {path.C_Str(), failure->reason}));
            return -1;
        }
        return textures.Keep(std::move(std::get<Image>(image)), path.C_Str());
    }
    return textures.Find({path.C_Str()});
}

// Assimp gives a file without materials a grey one of its own, nameless or under its default
// name: that is no author's colour. A nameless material of a hue is the file's all the same:
// assimp turns a 3D GameStudio skin of one colour into such a material's colour.
bool StandIn(const aiMaterial& material, const aiColor4D& color) {
    aiString name;
    if (material.Get(AI_MATKEY_NAME, name) != AI_SUCCESS) {
        return color.r == color.g && color.g == color.b;
    }
    return name == aiString(AI_DEFAULT_MATERIAL_NAME);
}

std::array<float, 3> DiffuseColor(const aiMaterial& material) {
    aiColor4D color(1, 1, 1, 1);
    if (material.Get(AI_MATKEY_COLOR_DIFFUSE, color) != AI_SUCCESS || StandIn(material, color)) {
        return {1, 1, 1};
    }
    std::array<float, 3> rgb{color.r, color.g, color.b};
    for (float& channel : rgb) {
        channel = std::isfinite(channel) ? std::clamp(channel, 0.0f, 1.0f) : 1.0f;
    }
    return rgb;
}

}  // namespace

std::vector<MaterialLook> MaterialLooks(const aiScene& scene, TextureShelf& textures) {
    std::vector<MaterialLook> looks;
    for (unsigned index = 0; index < scene.mNumMaterials; ++index) {
        const aiMaterial& material = *scene.mMaterials[index];
        looks.push_back({DiffuseColor(material), DiffuseTexture(scene, material, textures)});
    }
    return looks;
}

}  // namespace hux
