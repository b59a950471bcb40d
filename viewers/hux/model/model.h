// A loaded model as the viewer draws it: triangle meshes, optionally with baked animation frames.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "image.h"

namespace hux {

// One pose of a mesh: xyz per vertex, in the same order as the mesh's vertices.
struct MeshFrame {
    std::vector<float> positions;
    std::vector<float> normals;
};

// The factors of glBlendFunc a game's shader script may name, in the order the wire carries them.
enum class BlendFactor : std::uint8_t {
    kOne,
    kZero,
    kSourceColor,
    kOneMinusSourceColor,
    kDestinationColor,
    kOneMinusDestinationColor,
    kSourceAlpha,
    kOneMinusSourceAlpha,
    kDestinationAlpha,
    kOneMinusDestinationAlpha,
    kSourceAlphaSaturate,
};
inline constexpr std::uint8_t kBlendFactorCount = 11;

// Which texels a surface keeps, by their alpha: all, above 0, below a half, a half and above.
enum class AlphaTest : std::uint8_t { kNone, kAboveZero, kBelowHalf, kHalfOrAbove };
inline constexpr std::uint8_t kAlphaTestCount = 4;

// How a surface's image is laid over what lies behind it, as a game's shader script says; the
// default draws it opaque on both sides.
struct Stage {
    BlendFactor source = BlendFactor::kOne;
    BlendFactor destination = BlendFactor::kZero;
    AlphaTest alphaTest = AlphaTest::kNone;
    bool twoSided = true;

    bool Blended() const {
        return source != BlendFactor::kOne || destination != BlendFactor::kZero;
    }
    bool operator==(const Stage&) const = default;
};

// The file's material of a mesh: a diffuse colour, images of Model::images by index (-1: none)
// and how it is laid over what lies behind. Meshes of equal looks are drawn as one.
struct Look {
    std::array<float, 3> color{1, 1, 1};
    std::int32_t texture = -1;
    std::int32_t lightMap = -1;
    Stage stage;

    bool operator==(const Look&) const = default;
};

// Triangles over indexed vertices; one base texture layer's coordinates when the file has them.
struct Mesh : Look {
    std::vector<float> positions;        // xyz per vertex, y up: the rest pose
    std::vector<float> normals;          // xyz per vertex, generated where the file has none
    std::vector<float> texcoords;        // uv per vertex, or empty
    std::vector<std::uint32_t> indices;  // three per triangle
    std::vector<MeshFrame> frames;  // the first animation sampled at Model::frameRate, or empty
    std::vector<float> lightMapTexcoords;  // uv per vertex when there is a light map
    std::vector<float> colors;             // rgb per vertex, 0 to 1, or empty
};

// Where a map is seen from: a point inside it and the way the viewer looks, turned about y
// from -z towards +x.
struct Viewpoint {
    std::array<float, 3> eye{};
    float yawDegrees = 0;
};

struct Model {
    std::vector<Mesh> meshes;
    // Frames per second of every mesh's frames; the animation lasts frames / frameRate seconds.
    double frameRate = 0;
    std::string name;                    // the file name, for the window title
    std::vector<Image> images;           // the textures and light maps the meshes use
    std::optional<Viewpoint> viewpoint;  // for a map; a model is framed from outside
    std::vector<std::string> notes;      // what the viewer should say of the file, such as a
                                         // texture that is not found
};

}  // namespace hux
