#include "map_model.h"

#include <array>
#include <cmath>
#include <utility>

namespace bench {

namespace {

constexpr int kQuadsAcross = 64;  // 6 walls x 2 x 64 x 64 = 49 152 triangles
constexpr int kImageSide = 128;
constexpr int kTextures = 4;

// A checker of two colours, so that every texel read matters; the second colour's alpha is
// given.
hux::Image Checker(std::array<std::uint8_t, 3> first, std::array<std::uint8_t, 3> second,
                   std::uint8_t secondAlpha = 255) {
    hux::Image image{kImageSide, kImageSide, {}};
    for (int y = 0; y < kImageSide; ++y) {
        for (int x = 0; x < kImageSide; ++x) {
            const bool isFirst = (x / 8 + y / 8) % 2 == 0;
            const auto& colour = isFirst ? first : second;
            image.rgba.insert(image.rgba.end(), {colour[0], colour[1], colour[2],
                                                 isFirst ? std::uint8_t{255} : secondAlpha});
        }
    }
    return image;
}

// Light falling off from the middle, as baked lighting does round a lamp.
hux::Image Glow() {
    hux::Image image{kImageSide, kImageSide, {}};
    for (int y = 0; y < kImageSide; ++y) {
        for (int x = 0; x < kImageSide; ++x) {
            const float dx = static_cast<float>(x - kImageSide / 2) / kImageSide;
            const float dy = static_cast<float>(y - kImageSide / 2) / kImageSide;
            const auto level = static_cast<std::uint8_t>(255 * std::exp(-4 * (dx * dx + dy * dy)));
            image.rgba.insert(image.rgba.end(), {level, level, level, 255});
        }
    }
    return image;
}

// One wall: a grid across axes a and b at the fixed coordinate on the third axis.
hux::Mesh Wall(int fixedAxis, float fixed, float inward) {
    hux::Mesh mesh;
    const int a = (fixedAxis + 1) % 3;
    const int b = (fixedAxis + 2) % 3;
    for (int row = 0; row <= kQuadsAcross; ++row) {
        for (int column = 0; column <= kQuadsAcross; ++column) {
            const float u = static_cast<float>(column) / kQuadsAcross;
            const float v = static_cast<float>(row) / kQuadsAcross;
            std::array<float, 3> at{};
            at[fixedAxis] = fixed;
            at[a] = u * 200 - 100;
            at[b] = v * 200 - 100;
            std::array<float, 3> normal{};
            normal[fixedAxis] = inward;
            mesh.positions.insert(mesh.positions.end(), at.begin(), at.end());
            mesh.normals.insert(mesh.normals.end(), normal.begin(), normal.end());
            mesh.texcoords.insert(mesh.texcoords.end(), {u * 4, v * 4});
            mesh.lightMapTexcoords.insert(mesh.lightMapTexcoords.end(), {u, v});
        }
    }
    for (int row = 0; row < kQuadsAcross; ++row) {
        for (int column = 0; column < kQuadsAcross; ++column) {
            const auto first = static_cast<std::uint32_t>(row * (kQuadsAcross + 1) + column);
            const auto below = first + kQuadsAcross + 1;
            mesh.indices.insert(mesh.indices.end(),
                                {first, first + 1, below + 1, first, below + 1, below});
        }
    }
    return mesh;
}

// Two triangles over the whole of a wall, just inside it.
hux::Mesh Overlay(int fixedAxis, float fixed) {
    const int a = (fixedAxis + 1) % 3;
    const int b = (fixedAxis + 2) % 3;
    hux::Mesh mesh;
    for (const auto& [u, v] : {std::pair{0.0F, 0.0F}, {1.0F, 0.0F}, {1.0F, 1.0F}, {0.0F, 1.0F}}) {
        std::array<float, 3> at{};
        at[fixedAxis] = fixed;
        at[a] = u * 200 - 100;
        at[b] = v * 200 - 100;
        std::array<float, 3> normal{};
        normal[fixedAxis] = fixed < 0 ? 1.0F : -1.0F;
        mesh.positions.insert(mesh.positions.end(), at.begin(), at.end());
        mesh.normals.insert(mesh.normals.end(), normal.begin(), normal.end());
        mesh.texcoords.insert(mesh.texcoords.end(), {u, v});
    }
    mesh.indices = {0, 1, 2, 0, 2, 3};
    return mesh;
}

}  // namespace

hux::Model LitRoom() {
    hux::Model room;
    for (int texture = 0; texture < kTextures; ++texture) {
        const auto shade = static_cast<std::uint8_t>(90 + 40 * texture);
        // The last texture has holes, for the alpha-tested wall.
        room.images.push_back(
            Checker({shade, 200, 120}, {40, shade, 220}, texture == kTextures - 1 ? 0 : 255));
    }
    room.images.push_back(Glow());
    int wall = 0;
    for (int axis = 0; axis < 3; ++axis) {
        for (const float side : {-100.0F, 100.0F}) {
            hux::Mesh mesh = Wall(axis, side, side < 0 ? 1.0F : -1.0F);
            mesh.texture = wall++ % kTextures;
            mesh.lightMap = kTextures;
            // As a game's scripts draw walls: one side, a grate alpha-tested.
            mesh.stage.twoSided = false;
            if (mesh.texture == kTextures - 1) {
                mesh.stage.alphaTest = hux::AlphaTest::kHalfOrAbove;
            }
            room.meshes.push_back(std::move(mesh));
        }
    }
    // A glow added over every wall, as scripted light flares are.
    for (int axis = 0; axis < 3; ++axis) {
        for (const float side : {-99.0F, 99.0F}) {
            hux::Mesh glow = Overlay(axis, side);
            glow.texture = kTextures;
            glow.stage = {hux::BlendFactor::kOne, hux::BlendFactor::kOne, hux::AlphaTest::kNone,
                          false};
            room.meshes.push_back(std::move(glow));
        }
    }
    room.viewpoint = hux::Viewpoint{{0, 0, 0}, 30};
    return room;
}

}  // namespace bench
