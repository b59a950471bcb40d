#include "assimp_import.h"

#include <assimp/config.h>
#include <assimp/postprocess.h>
#include <assimp/scene.h>
#include <assimp/Importer.hpp>

#include <algorithm>
#include <cmath>
#include <new>
#include <string_view>

#include "animation_bake.h"
#include "assimp_materials.h"
#include "byte_reader.h"
#include "module_language.h"

namespace hux {

namespace {

constexpr unsigned kImportSteps = aiProcess_Triangulate | aiProcess_GenSmoothNormals |
                                  aiProcess_JoinIdenticalVertices | aiProcess_SortByPType |
                                  aiProcess_ValidateDataStructure | aiProcess_LimitBoneWeights;
constexpr std::size_t kReasonLength = 120;

// Assimp's messages can run over lines; the toolbar shows one short line.
std::string ShortReason(std::string message) {
    message = message.substr(0, message.find('\n'));
    if (message.size() > kReasonLength) {
        message.resize(kReasonLength);
    }
    return message.empty() ? velmo::ModuleText("assimp не смог его прочитать") : message;
}

Mesh Triangles(const aiMesh& mesh, MeshFrame rest) {
    Mesh out;
    out.positions = std::move(rest.positions);
    out.normals = std::move(rest.normals);
    if (mesh.HasTextureCoords(0)) {
        for (unsigned i = 0; i < mesh.mNumVertices; ++i) {
            out.texcoords.push_back(mesh.mTextureCoords[0][i].x);
            out.texcoords.push_back(mesh.mTextureCoords[0][i].y);
        }
    }
    for (unsigned f = 0; f < mesh.mNumFaces; ++f) {
        const aiFace& face = mesh.mFaces[f];
        if (face.mNumIndices == 3) {
            out.indices.insert(out.indices.end(), face.mIndices, face.mIndices + 3);
        }
    }
    return out;
}

struct Timing {
    std::size_t frames;
    double rate;
    double ticksPerSecond;
};

double LastKey(const aiAnimation& animation) {
    double last = 0;
    for (unsigned c = 0; c < animation.mNumChannels; ++c) {
        const aiNodeAnim& channel = *animation.mChannels[c];
        for (unsigned k = 0; k < channel.mNumPositionKeys; ++k) {
            last = std::max(last, channel.mPositionKeys[k].mTime);
        }
        for (unsigned k = 0; k < channel.mNumRotationKeys; ++k) {
            last = std::max(last, channel.mRotationKeys[k].mTime);
        }
        for (unsigned k = 0; k < channel.mNumScalingKeys; ++k) {
            last = std::max(last, channel.mScalingKeys[k].mTime);
        }
    }
    return last;
}

Timing TimingOf(const aiAnimation& animation, std::size_t vertices, KeyTime keys) {
    const double ticksPerSecond =
        animation.mTicksPerSecond > 0 ? animation.mTicksPerSecond : kDefaultTicksPerSecond;
    // Nothing moves after the last key; assimp gives Half-Life sequences a duration of their
    // rate times their frame count, which would hold the last pose for seconds. A sequence of
    // frames lasts one frame past its last key: its frame count at its rate.
    const double lastKey = LastKey(animation);
    const double end =
        keys == KeyTime::kFrames ? lastKey + 1 : std::min(animation.mDuration, lastKey);
    const double seconds = std::min(std::max(0.0, end) / ticksPerSecond, kLongestAnimationSeconds);
    const double affordable =
        std::min(kMostBakedFrames, static_cast<double>(kMaxBakedVertexPoses) /
                                       static_cast<double>(std::max<std::size_t>(1, vertices)));
    const double rate = std::min(kBakedFrameRate, affordable / std::max(seconds, 1e-9));
    // Moments include the pose at the end; frames end where the last one has been shown.
    const auto frames = keys == KeyTime::kFrames
                            ? static_cast<std::size_t>(std::lround(seconds * rate))
                            : static_cast<std::size_t>(std::floor(seconds * rate)) + 1;
    return {frames, rate, ticksPerSecond};
}

template <class Key>
bool KeysDiffer(const Key* keys, unsigned count) {
    return std::any_of(keys, keys + count,
                       [&](const Key& key) { return key.mValue != keys[0].mValue; });
}

bool Moves(const aiAnimation& animation) {
    for (unsigned c = 0; c < animation.mNumChannels; ++c) {
        const aiNodeAnim& channel = *animation.mChannels[c];
        if (KeysDiffer(channel.mPositionKeys, channel.mNumPositionKeys) ||
            KeysDiffer(channel.mRotationKeys, channel.mNumRotationKeys) ||
            KeysDiffer(channel.mScalingKeys, channel.mNumScalingKeys)) {
            return true;
        }
    }
    return false;
}

// The first animation, or the first that moves when the first holds one still pose (Half-Life
// models often open on their reference pose); nothing when none moves.
const aiAnimation* PlayedAnimation(const aiScene& scene) {
    const auto* begin = scene.mAnimations;
    const auto* end = scene.mAnimations + scene.mNumAnimations;
    const auto* moving = std::find_if(begin, end, [](const aiAnimation* a) { return Moves(*a); });
    return moving == end ? nullptr : *moving;
}

void Bake(const aiScene& scene, const std::vector<MeshUse>& uses, KeyTime keys, Model& model) {
    const aiAnimation* played = scene.mNumAnimations == 0 ? nullptr : PlayedAnimation(scene);
    if (played == nullptr || model.meshes.empty()) {
        return;
    }
    std::size_t vertices = 0;
    for (const Mesh& mesh : model.meshes) {
        vertices += mesh.positions.size() / 3;
    }
    const aiAnimation& animation = *played;
    const Timing timing = TimingOf(animation, vertices, keys);
    if (timing.frames < 2) {
        return;
    }
    for (std::size_t f = 0; f < timing.frames; ++f) {
        const ScenePose pose(scene, animation, f / timing.rate * timing.ticksPerSecond);
        for (std::size_t m = 0; m < uses.size(); ++m) {
            model.meshes[m].frames.push_back(pose.Place(uses[m]));
        }
    }
    model.frameRate = timing.rate;
}

}  // namespace

Model ImportWithAssimp(const std::string& path, TextureShelf& textures, KeyTime keys) {
    Assimp::Importer importer;
    importer.SetPropertyInteger(AI_CONFIG_PP_SBP_REMOVE,
                                aiPrimitiveType_POINT | aiPrimitiveType_LINE);
    const aiScene* scene = importer.ReadFile(path, kImportSteps);
    if (!scene) {
        // Assimp turns a failed allocation into its error text; the memory limit was hit.
        if (std::string_view(importer.GetErrorString()).find("bad_alloc") !=
            std::string_view::npos) {
            throw std::bad_alloc();
        }
        throw FormatError(ShortReason(importer.GetErrorString()));
    }
    std::vector<MeshUse> uses = MeshUses(*scene);
    std::erase_if(uses, [](const MeshUse& use) { return use.mesh->mNumFaces == 0; });
    Model model;
    const ScenePose rest(*scene);
    const std::vector<MaterialLook> looks = MaterialLooks(*scene, textures);
    for (const MeshUse& use : uses) {
        Mesh& mesh = model.meshes.emplace_back(Triangles(*use.mesh, rest.Place(use)));
        if (use.mesh->mMaterialIndex < looks.size()) {
            mesh.color = looks[use.mesh->mMaterialIndex].color;
            mesh.texture = looks[use.mesh->mMaterialIndex].texture;
        }
    }
    Bake(*scene, uses, keys, model);
    return model;
}

}  // namespace hux
