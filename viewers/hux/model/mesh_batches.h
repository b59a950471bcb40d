// Meshes of one look merged into few draw batches, so that a file of many small meshes costs the
// viewer a handful of buffers instead of one set per mesh.
#pragma once

#include "model.h"

namespace hux {

// Drops the meshes without triangles and merges, in their first mesh's order, those that share
// their look and the arrays they carry; a batch grows to at most kBatchVertices vertices.
void MergeSharedLooks(Model& model);

inline constexpr std::size_t kBatchVertices = std::size_t{1} << 24;

}  // namespace hux
