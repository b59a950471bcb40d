// The kinds that assimp reads: DirectX .x, 3D Studio .3ds, Half-Life and 3D GameStudio .mdl.
#pragma once

#include <cstddef>
#include <string>

#include "model.h"
#include "texture_shelf.h"

namespace hux {

// 3D Studio keyframes carry no rate of their own; its keyframer's default is 30 per second.
inline constexpr double kDefaultTicksPerSecond = 30;
// Node and bone animations are sampled at this rate into frames...
inline constexpr double kBakedFrameRate = 30;
// ...unless a long animation of a large mesh would then hold more vertex poses than this.
inline constexpr std::size_t kMaxBakedVertexPoses = 8'000'000;
// A key far in the future makes no animation of days: the first hour is baked, in this many
// steps from frame to frame at most.
inline constexpr double kLongestAnimationSeconds = 3600;
inline constexpr double kMostBakedFrames = 18'000;

// How a kind's animation keys count time.
enum class KeyTime {
    kTicks,   // keys at moments; the animation ends at its last key
    kFrames,  // keys on whole frames, each shown for one tick (Half-Life's sequences)
};

// Throws FormatError when assimp cannot read the file or finds no triangles in it.
Model ImportWithAssimp(const std::string& path, TextureShelf& textures,
                       KeyTime keys = KeyTime::kTicks);

}  // namespace hux
