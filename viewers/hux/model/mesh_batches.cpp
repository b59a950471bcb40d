#include "mesh_batches.h"

#include <algorithm>
#include <bit>
#include <functional>
#include <unordered_map>

namespace hux {

namespace {

// What two meshes must have alike to be drawn as one: their look, which per-vertex arrays they
// carry and how many frames.
struct Kinship {
    Look look;
    bool texcoords;
    bool colors;
    std::size_t frames;

    bool operator==(const Kinship&) const = default;
};

Kinship KinshipOf(const Mesh& mesh) {
    return {mesh, !mesh.texcoords.empty(), !mesh.colors.empty(), mesh.frames.size()};
}

// Meshes of unequal kinship may share a key; equal ones always do.
std::size_t KeyOf(const Kinship& kin) {
    std::size_t key = std::hash<std::int64_t>{}(std::int64_t{kin.look.texture} << 32 ^
                                                static_cast<std::uint32_t>(kin.look.lightMap));
    for (const float part : kin.look.color) {
        key = key * 31 + std::bit_cast<std::uint32_t>(part);
    }
    return key * 31 + kin.frames * 4 + (kin.texcoords ? 2 : 0) + (kin.colors ? 1 : 0);
}

template <class T>
void Extend(std::vector<T>& into, const std::vector<T>& from) {
    into.insert(into.end(), from.begin(), from.end());
}

void Absorb(Mesh& batch, const Mesh& mesh) {
    const auto offset = static_cast<std::uint32_t>(batch.positions.size() / 3);
    Extend(batch.positions, mesh.positions);
    Extend(batch.normals, mesh.normals);
    Extend(batch.texcoords, mesh.texcoords);
    Extend(batch.lightMapTexcoords, mesh.lightMapTexcoords);
    Extend(batch.colors, mesh.colors);
    batch.indices.reserve(batch.indices.size() + mesh.indices.size());
    for (const std::uint32_t index : mesh.indices) {
        batch.indices.push_back(index + offset);
    }
    for (std::size_t frame = 0; frame < mesh.frames.size(); ++frame) {
        Extend(batch.frames[frame].positions, mesh.frames[frame].positions);
        Extend(batch.frames[frame].normals, mesh.frames[frame].normals);
    }
}

}  // namespace

void MergeSharedLooks(Model& model) {
    std::vector<Mesh> batches;
    // The batch still growing for each kinship, by its place in batches.
    std::unordered_multimap<std::size_t, std::size_t> growing;
    for (Mesh& mesh : model.meshes) {
        if (mesh.indices.empty()) {
            continue;
        }
        const Kinship kin = KinshipOf(mesh);
        const std::size_t key = KeyOf(kin);
        auto [first, last] = growing.equal_range(key);
        const auto found = std::find_if(first, last, [&](const auto& entry) {
            return KinshipOf(batches[entry.second]) == kin;
        });
        if (found != last &&
            batches[found->second].positions.size() / 3 + mesh.positions.size() / 3 <=
                kBatchVertices) {
            Absorb(batches[found->second], mesh);
            mesh = Mesh{};
            continue;
        }
        if (found != last) {
            growing.erase(found);
        }
        growing.emplace(key, batches.size());
        batches.push_back(std::move(mesh));
    }
    model.meshes = std::move(batches);
}

}  // namespace hux
