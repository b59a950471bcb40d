#include "geometry.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <map>

namespace hux {

namespace {

using Vec3 = std::array<float, 3>;

Vec3 At(const std::vector<float>& xyz, std::size_t vertex) {
    return {xyz[vertex * 3], xyz[vertex * 3 + 1], xyz[vertex * 3 + 2]};
}

Vec3 Minus(const Vec3& a, const Vec3& b) {
    return {a[0] - b[0], a[1] - b[1], a[2] - b[2]};
}

Vec3 Cross(const Vec3& a, const Vec3& b) {
    return {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
}

float Dot(const Vec3& a, const Vec3& b) {
    return a[0] * b[0] + a[1] * b[1] + a[2] * b[2];
}

Vec3 Unit(const Vec3& v, const Vec3& fallback) {
    const float length = std::sqrt(Dot(v, v));
    if (!(length > 0)) {
        return fallback;
    }
    return {v[0] / length, v[1] / length, v[2] / length};
}

void Append(std::vector<float>& out, const Vec3& v) {
    out.insert(out.end(), v.begin(), v.end());
}

struct Box {
    Vec3 low{std::numeric_limits<float>::max(), std::numeric_limits<float>::max(),
             std::numeric_limits<float>::max()};
    Vec3 high{std::numeric_limits<float>::lowest(), std::numeric_limits<float>::lowest(),
              std::numeric_limits<float>::lowest()};

    void Take(const std::vector<float>& xyz) {
        for (std::size_t vertex = 0; vertex < xyz.size() / 3; ++vertex) {
            for (int axis = 0; axis < 3; ++axis) {
                low[axis] = std::min(low[axis], xyz[vertex * 3 + axis]);
                high[axis] = std::max(high[axis], xyz[vertex * 3 + axis]);
            }
        }
    }
    float Span(int axis) const { return high[axis] - low[axis]; }
};

// Vertices at the same place of the rest pose share their neighbourhood in every frame.
std::vector<std::size_t> PlaceGroups(const Mesh& mesh) {
    std::map<std::array<std::uint32_t, 3>, std::size_t> places;
    std::vector<std::size_t> group(mesh.positions.size() / 3);
    for (std::size_t vertex = 0; vertex < group.size(); ++vertex) {
        std::array<std::uint32_t, 3> key{};
        std::memcpy(key.data(), &mesh.positions[vertex * 3], sizeof key);
        group[vertex] = places.emplace(key, places.size()).first->second;
    }
    return group;
}

// The angle of each triangle corner: the weight of its face in the normal there, so that a
// face split into more triangles weighs no more.
std::vector<float> CornerAngles(const Mesh& mesh, const std::vector<float>& positions) {
    std::vector<float> angles(mesh.indices.size());
    for (std::size_t corner = 0; corner < angles.size(); ++corner) {
        const std::size_t face = corner / 3 * 3;
        const Vec3 at = At(positions, mesh.indices[corner]);
        const Vec3 next = Minus(At(positions, mesh.indices[face + (corner + 1) % 3]), at);
        const Vec3 previous = Minus(At(positions, mesh.indices[face + (corner + 2) % 3]), at);
        const float lengths = std::sqrt(Dot(next, next) * Dot(previous, previous));
        angles[corner] =
            lengths > 0 ? std::acos(std::clamp(Dot(next, previous) / lengths, -1.0F, 1.0F)) : 0;
    }
    return angles;
}

std::vector<float> CreasedNormals(const Mesh& mesh, const std::vector<float>& positions,
                                  int smoothing) {
    const std::size_t corners = mesh.indices.size();
    std::vector<Vec3> faces(corners / 3);
    for (std::size_t face = 0; face < faces.size(); ++face) {
        const Vec3 a = At(positions, mesh.indices[face * 3]);
        faces[face] = Unit(Cross(Minus(At(positions, mesh.indices[face * 3 + 1]), a),
                                 Minus(At(positions, mesh.indices[face * 3 + 2]), a)),
                           {0, 0, 0});
    }
    const std::vector<float> angles = CornerAngles(mesh, positions);
    const std::vector<std::size_t> group = PlaceGroups(mesh);
    std::vector<std::vector<std::size_t>> cornersAt(group.size());
    for (std::size_t corner = 0; corner < corners; ++corner) {
        cornersAt[group[mesh.indices[corner]]].push_back(corner);
    }
    const double kPi = std::acos(-1.0);
    const float limit = static_cast<float>(std::cos(smoothing / 100.0 * kPi)) - 1e-4F;
    std::vector<float> normals;
    normals.reserve(corners * 3);
    for (std::size_t corner = 0; corner < corners; ++corner) {
        const Vec3& own = faces[corner / 3];
        Vec3 sum{};
        for (const std::size_t other : cornersAt[group[mesh.indices[corner]]]) {
            const Vec3& theirs = faces[other / 3];
            if (other / 3 == corner / 3 || Dot(own, theirs) >= limit) {
                for (int axis = 0; axis < 3; ++axis) {
                    sum[axis] += theirs[axis] * angles[other];
                }
            }
        }
        Append(normals, Unit(sum, Unit(own, {0, 0, 1})));
    }
    return normals;
}

// Box projection onto the two widest sides of the mesh, for files without coordinates.
std::vector<float> ProjectedTexcoords(const Mesh& mesh) {
    Box box;
    box.Take(mesh.positions);
    std::array<int, 3> axes{0, 1, 2};
    std::sort(axes.begin(), axes.end(), [&](int a, int b) { return box.Span(a) > box.Span(b); });
    std::vector<float> uv;
    uv.reserve(mesh.positions.size() / 3 * 2);
    for (std::size_t vertex = 0; vertex < mesh.positions.size() / 3; ++vertex) {
        for (int which = 0; which < 2; ++which) {
            const int axis = axes[which];
            const float span = box.Span(axis);
            uv.push_back(span > 0 ? (mesh.positions[vertex * 3 + axis] - box.low[axis]) / span : 0);
        }
    }
    return uv;
}

// Calls take with every pose that plays of every mesh: its frames, or its rest pose.
template <class Take>
void PlayedPoses(const Model& model, Take take) {
    for (const Mesh& mesh : model.meshes) {
        if (mesh.frames.empty()) {
            take(mesh.positions);
        }
        for (const MeshFrame& frame : mesh.frames) {
            take(frame.positions);
        }
    }
}

// Per-vertex values laid out per corner, width values a vertex; empty stays empty.
std::vector<float> PerCorner(const std::vector<float>& values, const Mesh& mesh,
                             std::size_t width) {
    std::vector<float> corners;
    if (values.empty()) {
        return corners;
    }
    corners.reserve(mesh.indices.size() * width);
    for (const std::uint32_t vertex : mesh.indices) {
        corners.insert(corners.end(), values.begin() + vertex * width,
                       values.begin() + (vertex + 1) * width);
    }
    return corners;
}

}  // namespace

Bounds ModelBounds(const Model& model) {
    Box box;
    PlayedPoses(model, [&](const std::vector<float>& positions) { box.Take(positions); });
    Bounds bounds;
    if (box.Span(0) < 0) {
        bounds.radius = 1;  // nothing to frame
        return bounds;
    }
    for (int axis = 0; axis < 3; ++axis) {
        bounds.centre[axis] = (box.low[axis] + box.high[axis]) / 2;
    }
    PlayedPoses(model, [&](const std::vector<float>& positions) {
        for (std::size_t vertex = 0; vertex < positions.size() / 3; ++vertex) {
            const Vec3 off = Minus(At(positions, vertex), bounds.centre);
            bounds.radius = std::max(bounds.radius, std::sqrt(Dot(off, off)));
        }
    });
    if (!(bounds.radius > 0)) {
        bounds.radius = 1;
    }
    return bounds;
}

DrawnMesh BuildDrawnMesh(const Mesh& mesh, std::size_t frame, std::optional<int> smoothing) {
    const bool posed = frame < mesh.frames.size();
    const std::vector<float>& positions = posed ? mesh.frames[frame].positions : mesh.positions;
    const std::vector<float>& ownNormals = posed ? mesh.frames[frame].normals : mesh.normals;
    const std::vector<float> texcoords =
        mesh.texcoords.empty() ? ProjectedTexcoords(mesh) : mesh.texcoords;
    const bool keepOwn = !smoothing && ownNormals.size() == positions.size();
    DrawnMesh drawn;
    if (!keepOwn) {
        drawn.normals = CreasedNormals(mesh, positions, smoothing.value_or(50));
    }
    const std::size_t corners = mesh.indices.size();
    drawn.positions.reserve(corners * 3);
    for (std::size_t corner = 0; corner < corners; ++corner) {
        const std::size_t vertex = mesh.indices[corner];
        Append(drawn.positions, At(positions, vertex));
        if (keepOwn) {
            Append(drawn.normals, Unit(At(ownNormals, vertex), {0, 0, 1}));
        }
    }
    drawn.texcoords = PerCorner(texcoords, mesh, 2);
    drawn.lightMapTexcoords = PerCorner(mesh.lightMapTexcoords, mesh, 2);
    drawn.colors = PerCorner(mesh.colors, mesh, 3);
    return drawn;
}

}  // namespace hux
