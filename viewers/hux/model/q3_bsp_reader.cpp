#include <array>
#include <cstdint>
#include <unordered_map>
#include <utility>

#include "keyframe_mesh.h"
#include "mesh_geometry.h"
#include "quake_readers.h"

namespace hux {

namespace {

constexpr std::size_t kVerticesLump = 10;
constexpr std::size_t kMeshVertsLump = 11;
constexpr std::size_t kFacesLump = 13;
constexpr std::size_t kLumps = 17;
constexpr std::size_t kVertexSize = 44;
constexpr std::size_t kFaceSize = 104;
constexpr int kPolygon = 1;
constexpr int kPatch = 2;
constexpr int kTriangleMesh = 3;
// Each 3 x 3 piece of a curved patch becomes this many quads along each side.
constexpr std::size_t kPatchLevel = 4;

struct Lump {
    std::size_t at, count;
};

Lump ReadLump(const ByteReader& file, std::size_t lump, std::size_t stride) {
    const Lump table{file.Count(8 + 8 * lump), file.Count(12 + 8 * lump) / stride};
    file.NeedTable(table.at, table.count, stride);
    return table;
}

// A map vertex as we keep it: position, normal, base texture coordinate.
struct Vertex {
    std::array<float, 8> values;
};

Vertex ReadVertex(const ByteReader& file, const Lump& vertices, std::size_t index) {
    if (index >= vertices.count) {
        throw FormatError("vertex out of range");
    }
    const std::size_t at = vertices.at + kVertexSize * index;
    Vertex vertex{};
    for (std::size_t axis = 0; axis < 3; ++axis) {
        vertex.values[axis] = file.F32(at + 4 * axis);
        vertex.values[3 + axis] = file.F32(at + 28 + 4 * axis);
    }
    ZUpToYUp(&vertex.values[0]);
    ZUpToYUp(&vertex.values[3]);
    vertex.values[6] = file.F32(at + 12);
    vertex.values[7] = 1.0f - file.F32(at + 16);
    return vertex;
}

class MapMesh {
  public:
    MapMesh(const ByteReader& file, Lump vertices) : file_(file), vertices_(vertices) {}

    // A corner on a vertex of the map's table; each map vertex is kept once.
    void AddMapCorner(std::size_t index) {
        const auto [slot, added] =
            kept_.try_emplace(index, static_cast<std::uint32_t>(mesh_.positions.size() / 3));
        if (added) {
            Keep(ReadVertex(file_, vertices_, index));
        }
        mesh_.indices.push_back(slot->second);
    }

    // A vertex that only this mesh has, such as a point on a tessellated patch.
    std::uint32_t AddVertex(const Vertex& vertex) {
        Keep(vertex);
        return static_cast<std::uint32_t>(mesh_.positions.size() / 3 - 1);
    }

    void AddCorner(std::uint32_t vertex) { mesh_.indices.push_back(vertex); }

    Mesh Finish() && { return std::move(mesh_); }

  private:
    void Keep(const Vertex& vertex) {
        mesh_.positions.insert(mesh_.positions.end(), vertex.values.begin(),
                               vertex.values.begin() + 3);
        mesh_.normals.insert(mesh_.normals.end(), vertex.values.begin() + 3,
                             vertex.values.begin() + 6);
        mesh_.texcoords.insert(mesh_.texcoords.end(), vertex.values.begin() + 6,
                               vertex.values.end());
    }

    const ByteReader& file_;
    Lump vertices_;
    std::unordered_map<std::size_t, std::uint32_t> kept_;
    Mesh mesh_;
};

Vertex Bezier(const Vertex& a, const Vertex& b, const Vertex& c, float t) {
    Vertex point{};
    for (std::size_t i = 0; i < point.values.size(); ++i) {
        point.values[i] =
            (1 - t) * (1 - t) * a.values[i] + 2 * (1 - t) * t * b.values[i] + t * t * c.values[i];
    }
    return point;
}

// A biquadratic piece of nine control points in rows of three.
void TessellatePiece(const std::array<Vertex, 9>& controls, MapMesh& mesh) {
    constexpr std::size_t side = kPatchLevel + 1;
    std::array<std::uint32_t, side * side> grid{};
    for (std::size_t row = 0; row < side; ++row) {
        const float v = static_cast<float>(row) / kPatchLevel;
        const Vertex left = Bezier(controls[0], controls[3], controls[6], v);
        const Vertex middle = Bezier(controls[1], controls[4], controls[7], v);
        const Vertex right = Bezier(controls[2], controls[5], controls[8], v);
        for (std::size_t column = 0; column < side; ++column) {
            const float u = static_cast<float>(column) / kPatchLevel;
            grid[row * side + column] = mesh.AddVertex(Bezier(left, middle, right, u));
        }
    }
    for (std::size_t row = 0; row < kPatchLevel; ++row) {
        for (std::size_t column = 0; column < kPatchLevel; ++column) {
            const std::uint32_t corner = grid[row * side + column];
            const std::uint32_t across = grid[row * side + column + 1];
            const std::uint32_t below = grid[(row + 1) * side + column];
            const std::uint32_t diagonal = grid[(row + 1) * side + column + 1];
            for (std::uint32_t vertex : {corner, below, across, across, below, diagonal}) {
                mesh.AddCorner(vertex);
            }
        }
    }
}

void AddPatch(const ByteReader& file, const Lump& vertices, std::size_t face, MapMesh& mesh) {
    const std::size_t first = file.Count(face + 12);
    const std::size_t width = file.Count(face + 96);
    const std::size_t height = file.Count(face + 100);
    if (width < 3 || height < 3 || width % 2 == 0 || height % 2 == 0 ||
        width * height > vertices.count) {
        throw FormatError("bad patch");
    }
    for (std::size_t top = 0; top + 2 < height; top += 2) {
        for (std::size_t left = 0; left + 2 < width; left += 2) {
            std::array<Vertex, 9> controls;
            for (std::size_t k = 0; k < 9; ++k) {
                const std::size_t index = first + (top + k / 3) * width + left + k % 3;
                controls[k] = ReadVertex(file, vertices, index);
            }
            TessellatePiece(controls, mesh);
        }
    }
}

void AddTriangles(const ByteReader& file, const Lump& meshVerts, std::size_t face, MapMesh& mesh) {
    const std::size_t first = file.Count(face + 12);
    const std::size_t firstMeshVert = file.Count(face + 20);
    const std::size_t corners = file.Count(face + 24);
    if (firstMeshVert > meshVerts.count || corners > meshVerts.count - firstMeshVert ||
        corners % 3 != 0) {
        throw FormatError("mesh vertices out of range");
    }
    for (std::size_t triangle = firstMeshVert; triangle < firstMeshVert + corners; triangle += 3) {
        for (std::size_t corner : kCornerOrder) {
            mesh.AddMapCorner(first + file.Count(meshVerts.at + 4 * (triangle + corner)));
        }
    }
}

bool HasZeroNormal(const Mesh& mesh) {
    for (std::size_t i = 0; i + 2 < mesh.normals.size(); i += 3) {
        if (mesh.normals[i] == 0 && mesh.normals[i + 1] == 0 && mesh.normals[i + 2] == 0) {
            return true;
        }
    }
    return false;
}

// Patches are tessellated in their control points' order, which says nothing of their front:
// each triangle is turned to face where its corners' normals point.
void FaceAlongNormals(Mesh& mesh) {
    for (std::size_t t = 0; t + 2 < mesh.indices.size(); t += 3) {
        if (AlongNormals(mesh, t) < 0) {
            std::swap(mesh.indices[t + 1], mesh.indices[t + 2]);
        }
    }
}

}  // namespace

Model ReadQuake3Bsp(const ByteReader& file) {
    if (!file.StartsWith("IBSP") || file.I32(4) != 46) {
        throw FormatError("not a Quake 3 map");
    }
    file.Need(0, 8 + 8 * kLumps);
    const Lump vertices = ReadLump(file, kVerticesLump, kVertexSize);
    const Lump meshVerts = ReadLump(file, kMeshVertsLump, 4);
    const Lump faces = ReadLump(file, kFacesLump, kFaceSize);
    MapMesh mesh(file, vertices);
    for (std::size_t face = 0; face < faces.count; ++face) {
        const std::size_t at = faces.at + kFaceSize * face;
        const int type = file.I32(at + 8);
        if (type == kPolygon || type == kTriangleMesh) {
            AddTriangles(file, meshVerts, at, mesh);
        } else if (type == kPatch) {
            AddPatch(file, vertices, at, mesh);
        }
    }
    Model model;
    model.meshes.push_back(std::move(mesh).Finish());
    // Map compilers may leave normals out; zero normals would light nothing.
    Mesh& built = model.meshes.front();
    if (HasZeroNormal(built)) {
        built.normals = SmoothNormals(built.positions, built.indices);
    } else {
        FaceAlongNormals(built);
    }
    return model;
}

}  // namespace hux
