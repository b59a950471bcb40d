// Meshes of vertex-animated formats: frames move points, triangle corners pick a point and a uv.
#pragma once

#include <cstdint>
#include <vector>

#include "byte_reader.h"
#include "model.h"

namespace hux {

struct KeyframedPoints {
    std::vector<std::vector<float>> frames;   // xyz per point, one list per frame
    std::vector<std::uint32_t> cornerPoints;  // three per triangle
    std::vector<float> cornerTexcoords;       // uv per corner, or empty
};

// The first frame becomes the rest pose; a single frame is no animation and is dropped.
void RestOnFirstFrame(Mesh& mesh);

// A one-mesh model from the points, one vertex per distinct point and uv, smooth normals per
// frame; throws when there is no frame at all.
Model BuildKeyframedModel(const KeyframedPoints& points, double frameRate);

// Points packed as one byte per axis and a pad byte, scaled, moved into place and stood on y.
std::vector<float> UnpackPoints(const ByteReader& file, std::size_t at, std::size_t count,
                                const float scale[3], const float translate[3]);

// Area-weighted smooth normals of an indexed triangle list, xyz per vertex.
std::vector<float> SmoothNormals(const std::vector<float>& positions,
                                 const std::vector<std::uint32_t>& indices);

}  // namespace hux
