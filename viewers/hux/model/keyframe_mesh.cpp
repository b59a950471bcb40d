#include "keyframe_mesh.h"

#include "mesh_geometry.h"
#include "model_check.h"
#include "module_language.h"
#include "quake_readers.h"

#include <array>
#include <cmath>
#include <map>
#include <utility>

namespace hux {

std::vector<float> SmoothNormals(const std::vector<float>& positions,
                                 const std::vector<std::uint32_t>& indices) {
    std::vector<float> normals(positions.size(), 0.0f);
    for (std::size_t t = 0; t + 2 < indices.size(); t += 3) {
        // Larger faces weigh more.
        const std::array<float, 3> n =
            FaceNormal(positions, indices[t], indices[t + 1], indices[t + 2]);
        for (std::size_t k = 0; k < 3; ++k) {
            float* target = &normals[3 * indices[t + k]];
            target[0] += n[0];
            target[1] += n[1];
            target[2] += n[2];
        }
    }
    for (std::size_t i = 0; i + 2 < normals.size(); i += 3) {
        const float length = std::sqrt(normals[i] * normals[i] + normals[i + 1] * normals[i + 1] +
                                       normals[i + 2] * normals[i + 2]);
        if (length > 0) {
            normals[i] /= length;
            normals[i + 1] /= length;
            normals[i + 2] /= length;
        } else {
            normals[i + 2] = 1.0f;
        }
    }
    return normals;
}

namespace {

// Positions of one frame laid out per vertex, from the points the vertices stand on.
std::vector<float> FramePositions(const std::vector<float>& points,
                                  const std::vector<std::uint32_t>& vertexPoints) {
    std::vector<float> positions;
    positions.reserve(vertexPoints.size() * 3);
    for (std::uint32_t point : vertexPoints) {
        positions.insert(positions.end(), points.begin() + 3 * point,
                         points.begin() + 3 * point + 3);
    }
    return positions;
}

// Normals are smoothed over points, so that a seam in the uv layout shows no crease.
std::vector<float> FrameNormals(const std::vector<float>& points,
                                const std::vector<std::uint32_t>& cornerPoints,
                                const std::vector<std::uint32_t>& vertexPoints) {
    return FramePositions(SmoothNormals(points, cornerPoints), vertexPoints);
}

// One vertex per distinct point and uv, smooth normals per frame.
Mesh BuildKeyframedMesh(const KeyframedPoints& points) {
    Mesh mesh;
    std::vector<std::uint32_t> vertexPoints;
    std::map<std::pair<std::uint32_t, std::pair<float, float>>, std::uint32_t> vertexOf;
    const bool textured = points.cornerTexcoords.size() == 2 * points.cornerPoints.size();
    for (std::size_t corner = 0; corner < points.cornerPoints.size(); ++corner) {
        const std::uint32_t point = points.cornerPoints[corner];
        const std::pair<float, float> uv = textured
                                               ? std::pair(points.cornerTexcoords[2 * corner],
                                                           points.cornerTexcoords[2 * corner + 1])
                                               : std::pair(0.0f, 0.0f);
        const auto [slot, added] =
            vertexOf.try_emplace({point, uv}, static_cast<std::uint32_t>(vertexPoints.size()));
        if (added) {
            vertexPoints.push_back(point);
            if (textured) {
                mesh.texcoords.push_back(uv.first);
                mesh.texcoords.push_back(uv.second);
            }
        }
        mesh.indices.push_back(slot->second);
    }
    CheckPoseBudget(vertexPoints.size(), points.frames.size());
    for (const std::vector<float>& frame : points.frames) {
        mesh.frames.push_back({FramePositions(frame, vertexPoints),
                               FrameNormals(frame, points.cornerPoints, vertexPoints)});
    }
    RestOnFirstFrame(mesh);
    return mesh;
}

}  // namespace

void RestOnFirstFrame(Mesh& mesh) {
    if (!mesh.frames.empty()) {
        mesh.positions = mesh.frames.front().positions;
        mesh.normals = mesh.frames.front().normals;
    }
    if (mesh.frames.size() < 2) {
        mesh.frames.clear();
    }
}

Model BuildKeyframedModel(const KeyframedPoints& points, double frameRate) {
    if (points.frames.empty()) {
        throw FormatError(velmo::ModuleText("нет кадров"));
    }
    Model model;
    model.meshes.push_back(BuildKeyframedMesh(points));
    model.frameRate = model.meshes.front().frames.empty() ? 0 : frameRate;
    return model;
}

std::vector<float> UnpackPoints(const ByteReader& file, std::size_t at, std::size_t count,
                                const float scale[3], const float translate[3]) {
    file.NeedTable(at, count, 4);
    std::vector<float> points(3 * count);
    for (std::size_t point = 0; point < count; ++point) {
        for (std::size_t axis = 0; axis < 3; ++axis) {
            const auto packed = file.At<std::uint8_t>(at + 4 * point + axis);
            points[3 * point + axis] = packed * scale[axis] + translate[axis];
        }
        IdModelToViewer(&points[3 * point]);
    }
    return points;
}

}  // namespace hux
