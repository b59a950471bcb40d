// Posing assimp's meshes by their node hierarchy and bones, at rest or at a time of an animation.
#pragma once

#include <assimp/anim.h>
#include <assimp/scene.h>

#include <string>
#include <unordered_map>
#include <vector>

#include "model.h"

namespace hux {

// A mesh as placed by one node of the hierarchy: a mesh used by two nodes shows twice.
struct MeshUse {
    const aiMesh* mesh;
    const aiNode* node;
};

std::vector<MeshUse> MeshUses(const aiScene& scene);

// Where every node sits in model space at one moment.
class ScenePose {
  public:
    // The rest pose: the nodes' own transforms.
    explicit ScenePose(const aiScene& scene);
    // The animation at tick, keys interpolated.
    ScenePose(const aiScene& scene, const aiAnimation& animation, double tick);

    // Positions and normals of one mesh use in this pose, skinned by its bones when it has any.
    MeshFrame Place(const MeshUse& use) const;

  private:
    using Channels = std::unordered_map<std::string, const aiNodeAnim*>;
    // Every node's own transform at this moment.
    using Locals = std::unordered_map<const aiNode*, aiMatrix4x4>;

    ScenePose(const aiScene& scene, const Channels& channels, double tick);
    static Channels ChannelsOf(const aiAnimation& animation);
    void Walk(const aiNode& node, const Channels& channels, double tick, Locals& locals);
    void PlaceAll(const Locals& locals);
    std::unordered_map<const aiNode*, aiMatrix4x4> placed_;
    std::unordered_map<std::string, const aiNode*> named_;
};

}  // namespace hux
