// A loaded model as the viewer draws it: triangle meshes, optionally with baked animation frames.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace hux {

// One pose of a mesh: xyz per vertex, in the same order as the mesh's vertices.
struct MeshFrame {
    std::vector<float> positions;
    std::vector<float> normals;
};

// Triangles over indexed vertices; one base texture layer's coordinates when the file has them.
struct Mesh {
    std::vector<float> positions;        // xyz per vertex, y up: the rest pose
    std::vector<float> normals;          // xyz per vertex, generated where the file has none
    std::vector<float> texcoords;        // uv per vertex, or empty
    std::vector<std::uint32_t> indices;  // three per triangle
    std::vector<MeshFrame> frames;  // the first animation sampled at Model::frameRate, or empty
};

struct Model {
    std::vector<Mesh> meshes;
    // Frames per second of every mesh's frames; the animation lasts frames / frameRate seconds.
    double frameRate = 0;
    std::string name;  // the file name, for the window title
};

}  // namespace hux
