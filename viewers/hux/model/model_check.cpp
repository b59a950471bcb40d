#include "model_check.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "byte_reader.h"
#include "module_language.h"

namespace hux {

namespace {

void CheckPose(const std::vector<float>& positions, const std::vector<float>& normals,
               std::size_t values) {
    if (positions.size() != values || normals.size() != values) {
        throw FormatError(velmo::ModuleText("размер кадра не совпадает с его сеткой"));
    }
    // One coordinate at infinity would leave nothing to frame in the camera.
    if (!std::all_of(positions.begin(), positions.end(),
                     [](float v) { return std::isfinite(v); })) {
        throw FormatError(velmo::ModuleText("испорченные координаты"));
    }
}

void CheckMesh(const Mesh& mesh, std::size_t frames) {
    const std::size_t vertices = mesh.positions.size() / 3;
    if (mesh.indices.empty()) {
        throw FormatError(velmo::ModuleText("сетка без треугольников"));
    }
    if (mesh.positions.size() % 3 != 0 || mesh.indices.size() % 3 != 0 ||
        (!mesh.texcoords.empty() && mesh.texcoords.size() != 2 * vertices)) {
        throw FormatError(velmo::ModuleText("несогласованная сетка"));
    }
    CheckPose(mesh.positions, mesh.normals, mesh.positions.size());
    if (std::any_of(mesh.indices.begin(), mesh.indices.end(),
                    [&](std::uint32_t index) { return index >= vertices; })) {
        throw FormatError(velmo::ModuleText("вершина треугольника вне диапазона"));
    }
    if (!mesh.frames.empty() && mesh.frames.size() != frames) {
        throw FormatError(velmo::ModuleText("у сеток разное число кадров"));
    }
    for (const MeshFrame& frame : mesh.frames) {
        CheckPose(frame.positions, frame.normals, mesh.positions.size());
    }
}

}  // namespace

void CheckModel(const Model& model) {
    std::size_t frames = 0;
    std::size_t corners = 0;
    for (const Mesh& mesh : model.meshes) {
        frames = std::max(frames, mesh.frames.size());
        corners += mesh.indices.size();
    }
    if (corners == 0) {
        throw FormatError(velmo::ModuleText("в модели нет треугольников"));
    }
    if (model.meshes.size() > kMostMeshes) {
        throw FormatError(std::to_string(model.meshes.size()) +
                          " meshes of different looks, more than " + std::to_string(kMostMeshes));
    }
    if (frames > kMostFrames) {
        throw FormatError(std::to_string(frames) + " frames, more than " +
                          std::to_string(kMostFrames));
    }
    if (frames > 0 && !(model.frameRate > 0 && std::isfinite(model.frameRate))) {
        throw FormatError(velmo::ModuleText("кадры без частоты"));
    }
    for (const Mesh& mesh : model.meshes) {
        CheckMesh(mesh, frames);
    }
}

void CheckPoseBudget(std::size_t vertices, std::size_t frames) {
    // A pose holds a position and a normal per vertex.
    constexpr std::uint64_t kPoseBytes = 6 * sizeof(float);
    const std::uint64_t poses = kModelBudgetBytes / kPoseBytes;
    if (vertices != 0 && frames > poses / vertices) {
        throw FormatError(std::to_string(vertices) + " vertices in " + std::to_string(frames) +
                          " frames are over the " + std::to_string(kModelBudgetBytes >> 20) +
                          " MiB a model may take");
    }
}

}  // namespace hux
