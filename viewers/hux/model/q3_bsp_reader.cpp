#include <algorithm>
#include <array>
#include <cstdint>
#include <limits>
#include <map>
#include <string_view>
#include <unordered_map>
#include <utility>

#include "keyframe_mesh.h"
#include "map_entities.h"
#include "mesh_geometry.h"
#include "module_language.h"
#include "quake_readers.h"

namespace hux {

namespace {

constexpr std::size_t kEntitiesLump = 0;
constexpr std::size_t kTexturesLump = 1;
constexpr std::size_t kVerticesLump = 10;
constexpr std::size_t kMeshVertsLump = 11;
constexpr std::size_t kFacesLump = 13;
constexpr std::size_t kLightMapsLump = 14;
constexpr std::size_t kTextureSize = 72;
constexpr int kLightMapSide = 128;
constexpr std::size_t kLightMapSize = kLightMapSide * kLightMapSide * 3;
// A player's eyes stand this far above where the map places the player.
constexpr float kEyeHeight = 26;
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

// A map vertex as we keep it: position, normal, base and light map coordinates, colour.
struct Vertex {
    std::array<float, 13> values;
};

Vertex ReadVertex(const ByteReader& file, const Lump& vertices, std::size_t index) {
    if (index >= vertices.count) {
        throw FormatError(velmo::ModuleText("вершина вне диапазона"));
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
    vertex.values[8] = file.F32(at + 20);
    vertex.values[9] = 1.0f - file.F32(at + 24);
    for (std::size_t channel = 0; channel < 3; ++channel) {
        vertex.values[10 + channel] = file.At<std::uint8_t>(at + 40 + channel) / 255.0f;
    }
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
                               vertex.values.begin() + 8);
        mesh_.lightMapTexcoords.insert(mesh_.lightMapTexcoords.end(), vertex.values.begin() + 8,
                                       vertex.values.begin() + 10);
        mesh_.colors.insert(mesh_.colors.end(), vertex.values.begin() + 10, vertex.values.end());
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
    constexpr std::size_t kSide = kPatchLevel + 1;
    std::array<std::uint32_t, kSide * kSide> grid{};
    for (std::size_t row = 0; row < kSide; ++row) {
        const float v = static_cast<float>(row) / kPatchLevel;
        const Vertex left = Bezier(controls[0], controls[3], controls[6], v);
        const Vertex middle = Bezier(controls[1], controls[4], controls[7], v);
        const Vertex right = Bezier(controls[2], controls[5], controls[8], v);
        for (std::size_t column = 0; column < kSide; ++column) {
            const float u = static_cast<float>(column) / kPatchLevel;
            grid[row * kSide + column] = mesh.AddVertex(Bezier(left, middle, right, u));
        }
    }
    for (std::size_t row = 0; row < kPatchLevel; ++row) {
        for (std::size_t column = 0; column < kPatchLevel; ++column) {
            const std::uint32_t corner = grid[row * kSide + column];
            const std::uint32_t across = grid[row * kSide + column + 1];
            const std::uint32_t below = grid[(row + 1) * kSide + column];
            const std::uint32_t diagonal = grid[(row + 1) * kSide + column + 1];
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
        throw FormatError(velmo::ModuleText("испорченный патч"));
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
        throw FormatError(velmo::ModuleText("вершины сетки вне диапазона"));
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

// The baked light of the map, twice as bright as stored: the game shifts it up by one bit.
Image LightMap(const ByteReader& file, std::size_t at) {
    const auto texels = file.Slice(at, kLightMapSize);
    Image image{kLightMapSide, kLightMapSide, {}};
    image.rgba.reserve(kLightMapSize / 3 * 4);
    for (std::size_t texel = 0; texel < texels.size(); texel += 3) {
        const int brightest =
            std::max({texels[texel], texels[texel + 1], texels[texel + 2], std::uint8_t{1}});
        const float scale = std::min(2.0f, 255.0f / static_cast<float>(brightest));
        for (std::size_t channel = 0; channel < 3; ++channel) {
            image.rgba.push_back(static_cast<std::uint8_t>(texels[texel + channel] * scale));
        }
        image.rgba.push_back(255);
    }
    return image;
}

// The images of the map's faces: each texture it names and each light map, made once.
class FaceImages {
  public:
    FaceImages(const ByteReader& file, TextureShelf& textures)
        : file_(file),
          textures_(textures),
          names_(ReadLump(file, kTexturesLump, kTextureSize)),
          lightMaps_(ReadLump(file, kLightMapsLump, kLightMapSize)) {}

    SurfaceLook Look(int index) {
        if (index < 0 || static_cast<std::size_t>(index) >= names_.count) {
            return {};
        }
        const std::string name = file_.Name(names_.at + kTextureSize * index, 64);
        return textures_.Look({name});
    }

    std::int32_t LightMap(int index) {
        if (index < 0 || static_cast<std::size_t>(index) >= lightMaps_.count) {
            return -1;
        }
        const auto [made, added] = made_.try_emplace(index, -1);
        if (added) {
            made->second = textures_.Keep(
                hux::LightMap(file_,
                              lightMaps_.at + kLightMapSize * static_cast<std::size_t>(index)),
                velmo::Filled(velmo::ModuleText("карта освещения %1"), std::to_string(index)));
        }
        return made->second;
    }

  private:
    const ByteReader& file_;
    TextureShelf& textures_;
    Lump names_;
    Lump lightMaps_;
    std::map<int, std::int32_t> made_;
};

// Where the first player starts, else the middle, looking along the longer level axis.
Viewpoint MapViewpoint(const ByteReader& file, const Model& model) {
    const Lump entities = ReadLump(file, kEntitiesLump, 1);
    const auto text = file.Slice(entities.at, entities.count);
    const auto start = FirstPlayerStart(
        ParseEntities(std::string_view(reinterpret_cast<const char*>(text.data()), text.size())));
    Viewpoint view;
    if (start) {
        view.eye = start->origin;
        view.eye[2] += kEyeHeight;
        ZUpToYUp(view.eye.data());
        // The game's angle turns from +x towards +y, which is -z here.
        view.yawDegrees = 90.0f - start->angle;
        return view;
    }
    std::array<float, 3> low{std::numeric_limits<float>::max(), std::numeric_limits<float>::max(),
                             std::numeric_limits<float>::max()};
    std::array<float, 3> high{std::numeric_limits<float>::lowest(),
                              std::numeric_limits<float>::lowest(),
                              std::numeric_limits<float>::lowest()};
    for (const Mesh& mesh : model.meshes) {
        for (std::size_t i = 0; i < mesh.positions.size(); ++i) {
            low[i % 3] = std::min(low[i % 3], mesh.positions[i]);
            high[i % 3] = std::max(high[i % 3], mesh.positions[i]);
        }
    }
    for (std::size_t axis = 0; axis < 3; ++axis) {
        view.eye[axis] = (low[axis] + high[axis]) / 2;
    }
    view.yawDegrees = high[0] - low[0] >= high[2] - low[2] ? 90.0f : 0.0f;
    return view;
}

}  // namespace

Model ReadQuake3Bsp(const ByteReader& file, TextureShelf& textures) {
    if (!file.StartsWith("IBSP") || file.I32(4) != 46) {
        throw FormatError(velmo::ModuleText("это не карта Quake 3"));
    }
    file.Need(0, 8 + 8 * kLumps);
    const Lump vertices = ReadLump(file, kVerticesLump, kVertexSize);
    const Lump meshVerts = ReadLump(file, kMeshVertsLump, 4);
    const Lump faces = ReadLump(file, kFacesLump, kFaceSize);
    FaceImages images(file, textures);
    // One mesh for the faces of each shader and light map.
    std::map<std::pair<int, std::int32_t>, std::pair<SurfaceLook, MapMesh>> meshes;
    for (std::size_t face = 0; face < faces.count; ++face) {
        const std::size_t at = faces.at + kFaceSize * face;
        const int type = file.I32(at + 8);
        if (type != kPolygon && type != kTriangleMesh && type != kPatch) {
            continue;
        }
        const int shader = file.I32(at);
        const SurfaceLook look = images.Look(shader);
        if (!look.drawn) {
            continue;
        }
        const std::pair key{shader, look.lightMapped ? images.LightMap(file.I32(at + 28)) : -1};
        MapMesh& mesh = meshes.try_emplace(key, look, MapMesh(file, vertices)).first->second.second;
        if (type == kPatch) {
            AddPatch(file, vertices, at, mesh);
        } else {
            AddTriangles(file, meshVerts, at, mesh);
        }
    }
    Model model;
    for (auto& [key, made] : meshes) {
        Mesh& built = model.meshes.emplace_back(std::move(made.second).Finish());
        built.texture = made.first.texture;
        built.stage = made.first.stage;
        built.lightMap = key.second;
        if (built.lightMap < 0) {
            built.lightMapTexcoords.clear();
        }
        // Map compilers may leave normals out; zero normals would light nothing.
        if (HasZeroNormal(built)) {
            built.normals = SmoothNormals(built.positions, built.indices);
        } else {
            FaceAlongNormals(built);
        }
    }
    model.viewpoint = MapViewpoint(file, model);
    return model;
}

}  // namespace hux
