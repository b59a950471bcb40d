// The promises a loaded model keeps for the viewer, checked after reading and again by the module.
#pragma once

#include <cstddef>
#include <cstdint>

#include "model.h"

namespace hux {

// What one model may take in the module: its loader's answer and the arrays made of it.
inline constexpr std::uint64_t kModelBudgetBytes = std::uint64_t{512} << 20;

// Throws FormatError when the model has no triangle or its arrays disagree with each other.
void CheckModel(const Model& model);

// Throws FormatError before frames poses of vertices would take more than the model's budget.
void CheckPoseBudget(std::size_t vertices, std::size_t frames);

}  // namespace hux
