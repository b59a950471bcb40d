// The promises a loaded model keeps for the viewer, checked after reading and again by the module.
#pragma once

#include <cstddef>
#include <cstdint>

#include "model.h"

namespace hux {

// What one model may take in the module: its loader's answer and the arrays made of it.
inline constexpr std::uint64_t kModelBudgetBytes = std::uint64_t{512} << 20;

// The most meshes (after merging those of one look) and animation frames a model may have.
inline constexpr std::size_t kMostMeshes = 16384;
inline constexpr std::size_t kMostFrames = std::size_t{1} << 16;

// Throws FormatError when the model has no triangle, a mesh without one, too many meshes or
// frames, or when its arrays disagree with each other.
void CheckModel(const Model& model);

// Throws FormatError before frames poses of vertices would take more than the model's budget.
void CheckPoseBudget(std::size_t vertices, std::size_t frames);

}  // namespace hux
