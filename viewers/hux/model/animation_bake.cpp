#include "animation_bake.h"

#include <algorithm>

namespace hux {

namespace {

// The key pair around tick and how far between them tick lies; clamped at both ends.
template <typename Key>
std::pair<const Key*, const Key*> Around(const Key* keys, unsigned count, double tick,
                                         float& between) {
    between = 0;
    if (count == 1 || tick <= keys[0].mTime) {
        return {&keys[0], &keys[0]};
    }
    const Key* last = keys + count - 1;
    if (tick >= last->mTime) {
        return {last, last};
    }
    const Key* next = std::upper_bound(keys, keys + count, tick,
                                       [](double t, const Key& key) { return t < key.mTime; });
    const Key* previous = next - 1;
    const double span = next->mTime - previous->mTime;
    between = span > 0 ? static_cast<float>((tick - previous->mTime) / span) : 0.0f;
    return {previous, next};
}

aiVector3D Lerp(const aiVectorKey* keys, unsigned count, double tick) {
    float between;
    const auto [from, to] = Around(keys, count, tick, between);
    return from->mValue + (to->mValue - from->mValue) * between;
}

aiQuaternion Slerp(const aiQuatKey* keys, unsigned count, double tick) {
    float between;
    const auto [from, to] = Around(keys, count, tick, between);
    aiQuaternion value;
    aiQuaternion::Interpolate(value, from->mValue, to->mValue, between);
    return value.Normalize();
}

// A channel's local transform at tick; a track without keys keeps the node's own part.
aiMatrix4x4 Animated(const aiNodeAnim& channel, const aiMatrix4x4& rest, double tick) {
    aiVector3D scaling, position;
    aiQuaternion rotation;
    rest.Decompose(scaling, rotation, position);
    if (channel.mNumPositionKeys > 0) {
        position = Lerp(channel.mPositionKeys, channel.mNumPositionKeys, tick);
    }
    if (channel.mNumRotationKeys > 0) {
        rotation = Slerp(channel.mRotationKeys, channel.mNumRotationKeys, tick);
    }
    if (channel.mNumScalingKeys > 0) {
        scaling = Lerp(channel.mScalingKeys, channel.mNumScalingKeys, tick);
    }
    return aiMatrix4x4(scaling, rotation, position);
}

// Normals follow the inverse transpose, so that a scaled node keeps them perpendicular.
aiMatrix3x3 NormalMatrix(const aiMatrix4x4& placement) {
    aiMatrix3x3 normal(placement);
    if (normal.Determinant() == 0) {
        return normal;
    }
    return normal.Inverse().Transpose();
}

void Append(std::vector<float>& to, const aiVector3D& value) {
    to.insert(to.end(), {value.x, value.y, value.z});
}

aiVector3D Unit(const aiVector3D& value) {
    const float length = value.Length();
    return length > 0 ? value / length : aiVector3D(0, 0, 1);
}

MeshFrame Rigid(const aiMesh& mesh, const aiMatrix4x4& placement) {
    MeshFrame frame;
    const aiMatrix3x3 normal = NormalMatrix(placement);
    for (unsigned i = 0; i < mesh.mNumVertices; ++i) {
        Append(frame.positions, placement * mesh.mVertices[i]);
        Append(frame.normals,
               Unit(mesh.mNormals ? normal * mesh.mNormals[i] : aiVector3D(0, 0, 1)));
    }
    return frame;
}

}  // namespace

std::vector<MeshUse> MeshUses(const aiScene& scene) {
    std::vector<MeshUse> uses;
    std::vector<const aiNode*> pending;
    if (scene.mRootNode) {
        pending.push_back(scene.mRootNode);
    }
    while (!pending.empty()) {
        const aiNode* node = pending.back();
        pending.pop_back();
        for (unsigned i = 0; i < node->mNumMeshes; ++i) {
            if (node->mMeshes[i] < scene.mNumMeshes) {
                uses.push_back({scene.mMeshes[node->mMeshes[i]], node});
            }
        }
        for (unsigned i = node->mNumChildren; i > 0; --i) {
            pending.push_back(node->mChildren[i - 1]);
        }
    }
    return uses;
}

ScenePose::ScenePose(const aiScene& scene) : ScenePose(scene, Channels{}, 0) {}

ScenePose::ScenePose(const aiScene& scene, const aiAnimation& animation, double tick)
    : ScenePose(scene, ChannelsOf(animation), tick) {}

ScenePose::Channels ScenePose::ChannelsOf(const aiAnimation& animation) {
    Channels channels;
    for (unsigned i = 0; i < animation.mNumChannels; ++i) {
        channels.emplace(animation.mChannels[i]->mNodeName.C_Str(), animation.mChannels[i]);
    }
    return channels;
}

ScenePose::ScenePose(const aiScene& scene, const Channels& channels, double tick) {
    Locals locals;
    if (scene.mRootNode) {
        Walk(*scene.mRootNode, channels, tick, locals);
    }
    PlaceAll(locals);
}

void ScenePose::Walk(const aiNode& node, const Channels& channels, double tick, Locals& locals) {
    const auto channel = channels.find(node.mName.C_Str());
    locals.emplace(&node, channel == channels.end()
                              ? node.mTransformation
                              : Animated(*channel->second, node.mTransformation, tick));
    named_.emplace(node.mName.C_Str(), &node);
    for (unsigned i = 0; i < node.mNumChildren; ++i) {
        Walk(*node.mChildren[i], channels, tick, locals);
    }
}

// A node stands in the frame of the parent it names, which is not always the node that lists
// it: assimp 5.2 lists every Half-Life bone right under one node, each naming its true parent.
// A chain that leaves the tree or runs in a circle starts from model space.
void ScenePose::PlaceAll(const Locals& locals) {
    for (const auto& entry : locals) {
        std::vector<const aiNode*> chain;
        const aiNode* above = entry.first;
        while (above != nullptr && !placed_.contains(above) && locals.contains(above) &&
               chain.size() <= locals.size()) {
            chain.push_back(above);
            above = above->mParent;
        }
        const auto start = placed_.find(above);
        aiMatrix4x4 placement = start == placed_.end() ? aiMatrix4x4() : start->second;
        for (auto node = chain.rbegin(); node != chain.rend(); ++node) {
            placement = placement * locals.at(*node);
            placed_[*node] = placement;
        }
    }
}

MeshFrame ScenePose::Place(const MeshUse& use) const {
    const aiMesh& mesh = *use.mesh;
    const aiMatrix4x4& own = placed_.at(use.node);
    if (!mesh.HasBones()) {
        return Rigid(mesh, own);
    }
    // Each vertex is moved by its bones, weighted; a vertex no bone holds stays with its node.
    std::vector<aiVector3D> positions(mesh.mNumVertices), normals(mesh.mNumVertices);
    std::vector<float> weights(mesh.mNumVertices, 0.0f);
    for (unsigned b = 0; b < mesh.mNumBones; ++b) {
        const aiBone& bone = *mesh.mBones[b];
        const auto node = named_.find(bone.mName.C_Str());
        if (node == named_.end()) {
            continue;
        }
        const aiMatrix4x4 skin = placed_.at(node->second) * bone.mOffsetMatrix;
        const aiMatrix3x3 normal = NormalMatrix(skin);
        for (unsigned w = 0; w < bone.mNumWeights; ++w) {
            const aiVertexWeight& weight = bone.mWeights[w];
            if (weight.mVertexId >= mesh.mNumVertices) {
                continue;
            }
            positions[weight.mVertexId] +=
                (skin * mesh.mVertices[weight.mVertexId]) * weight.mWeight;
            if (mesh.mNormals) {
                normals[weight.mVertexId] +=
                    (normal * mesh.mNormals[weight.mVertexId]) * weight.mWeight;
            }
            weights[weight.mVertexId] += weight.mWeight;
        }
    }
    const MeshFrame unskinned = Rigid(mesh, own);
    MeshFrame frame;
    for (unsigned i = 0; i < mesh.mNumVertices; ++i) {
        if (weights[i] > 0) {
            Append(frame.positions, positions[i] / weights[i]);
            Append(frame.normals, Unit(normals[i]));
        } else {
            frame.positions.insert(frame.positions.end(), &unskinned.positions[3 * i],
                                   &unskinned.positions[3 * i] + 3);
            frame.normals.insert(frame.normals.end(), &unskinned.normals[3 * i],
                                 &unskinned.normals[3 * i] + 3);
        }
    }
    return frame;
}

}  // namespace hux
