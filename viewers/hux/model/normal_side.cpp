#include "normal_side.h"

#include "mesh_geometry.h"

namespace hux {

namespace {

void Negate(std::vector<float>& normals) {
    for (float& value : normals) {
        value = -value;
    }
}

bool MostlyAgainstFaces(const Mesh& mesh) {
    std::ptrdiff_t votes = 0;
    for (std::size_t first = 0; first + 2 < mesh.indices.size(); first += 3) {
        const float along = AlongNormals(mesh, first);
        votes += along < 0 ? -1 : (along > 0 ? 1 : 0);
    }
    return votes < 0;
}

}  // namespace

void AgreeNormalsWithFaces(Model& model) {
    for (Mesh& mesh : model.meshes) {
        if (mesh.normals.size() != mesh.positions.size() || !MostlyAgainstFaces(mesh)) {
            continue;
        }
        Negate(mesh.normals);
        for (MeshFrame& frame : mesh.frames) {
            Negate(frame.normals);
        }
    }
}

}  // namespace hux
