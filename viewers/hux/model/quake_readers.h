// Readers of our own for the id formats whose frames or maps assimp does not give us.
#pragma once

#include <array>
#include <cstddef>

#include "byte_reader.h"
#include "model.h"
#include "texture_shelf.h"

namespace hux {

// Quake's vertex animations run at its server's 10 Hz.
inline constexpr double kQuakeFrameRate = 10;

// The id formats stand their models on z; the viewer's model space has y up.
inline void ZUpToYUp(float* xyz) {
    const float y = xyz[1];
    xyz[1] = xyz[2];
    xyz[2] = -y;
}

// Their models look along +x, standing on z: the viewer shows a model's front along +z, y up,
// with its left (+y) on the viewer's right.
inline void IdModelToViewer(float* xyz) {
    const float forward = xyz[0];
    xyz[0] = xyz[1];
    xyz[1] = xyz[2];
    xyz[2] = forward;
}

// Their triangles face the viewer clockwise; ours face it counter-clockwise.
inline constexpr std::array<std::size_t, 3> kCornerOrder = {0, 2, 1};

// Each reader puts the textures its file names or holds on the shelf.
Model ReadMd2(const ByteReader& file, TextureShelf& textures);        // Quake 2 "IDP2" version 8
Model ReadQuakeMdl(const ByteReader& file, TextureShelf& textures);   // Quake "IDPO" version 6
Model ReadMd3(const ByteReader& file, TextureShelf& textures);        // Quake 3 "IDP3" version 15
Model ReadQuake3Bsp(const ByteReader& file, TextureShelf& textures);  // Quake 3 "IBSP" version 46

}  // namespace hux
