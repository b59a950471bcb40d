// hux-stand-in-loader MEMORY_BYTES CPU_SECONDS PATH: a loader that has been taken over. It
// answers by the name of the file it was given, whatever the file holds:
//   corner.*    one triangle naming corner 0x7fffffff of three
//   infinite.*  one triangle with a corner at infinity
//   frame.*     two frames, the second shorter than its mesh
//   count.*     an array claiming 2^40 elements in a short answer
//   budget.*    an answer announcing 1 GiB, then bytes without end
//   empty.*     the triangle and a million meshes without triangles
//   linger.*    the triangle, then a minute without exiting
//   fork.*      the triangle, left open by a child that lives on for a minute
//   named.*     the triangle under a name of 100 MiB
//   anything else: the triangle as it should be
#include <unistd.h>

#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "answer_write.h"
#include "model_wire.h"

namespace {

hux::Mesh Triangle() {
    hux::Mesh mesh;
    mesh.positions = {0, 0, 0, 1, 0, 0, 0, 1, 0};
    mesh.normals = {0, 0, 1, 0, 0, 1, 0, 0, 1};
    mesh.indices = {0, 1, 2};
    return mesh;
}

std::vector<std::uint8_t> Answer(const std::string& name) {
    hux::Model model;
    hux::Mesh& mesh = model.meshes.emplace_back(Triangle());
    if (name == "corner") {
        mesh.indices[2] = 0x7fffffff;
    } else if (name == "infinite") {
        mesh.positions[4] = std::numeric_limits<float>::infinity();
    } else if (name == "frame") {
        model.frameRate = 10;
        mesh.frames = {{mesh.positions, mesh.normals}, {{0, 0, 0}, {0, 0, 1}}};
    }
    if (name == "empty") {
        model.meshes.resize(1'000'000);
    } else if (name == "named") {
        model.name.assign(std::size_t{100} << 20, 'n');
    }
    std::vector<std::uint8_t> answer = hux::EncodeResult(model);
    // After the length, the magic, the tag, the rate, the empty name and the mesh count: the
    // count of the first mesh's positions.
    constexpr std::size_t kPositionsCountAt = 8 + 4 + 1 + 8 + 8 + 8;
    const std::uint64_t huge = name == "budget" ? std::uint64_t{1} << 30 : std::uint64_t{1} << 40;
    if (name == "count") {
        std::memcpy(answer.data() + kPositionsCountAt, &huge, sizeof huge);
    } else if (name == "budget") {
        std::memcpy(answer.data(), &huge, sizeof huge);
    }
    return answer;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        return 2;
    }
    std::string name = argv[3];
    name = name.substr(name.find_last_of('/') + 1);
    name = name.substr(0, name.find('.'));
    if (name == "fork" && fork() == 0) {
        sleep(60);
        return 0;
    }
    if (!hux::WriteAnswer(STDOUT_FILENO, Answer(name))) {
        return 1;
    }
    if (name == "linger") {
        sleep(60);
    }
    const std::vector<std::uint8_t> endless(1 << 16, 0);
    while (name == "budget" && hux::WriteAnswer(STDOUT_FILENO, endless)) {
    }
    return 0;
}
