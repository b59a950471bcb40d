// Test models: a cube in memory, and model files written by the tests.
#pragma once

#include <filesystem>

#include "image.h"
#include "model.h"

namespace hux::testing {

// A cube of side 2 round the origin, each face with the whole texture square on it.
Model Cube();
// The cube with its rest pose moved along x over frames, at frameRate frames a second.
Model MovingCube(int frames, double frameRate);

// The cube as a DirectX text file; moving sways it along x for seconds.
void WriteCubeX(const std::filesystem::path& path, double moving = 0);

// A wavy square of n x n quads: a file that takes the loader a while.
void WriteGridX(const std::filesystem::path& path, int n);

// count meshes of one triangle each, one beside the other: an ordinary file of many objects.
void WriteMeshesX(const std::filesystem::path& path, int count);

// Two colours in a 2 x 2 checker, top-left first.
Image Checker(std::uint32_t first, std::uint32_t second);

}  // namespace hux::testing
