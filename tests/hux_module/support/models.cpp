#include "support/models.h"

#include <array>
#include <fstream>

namespace hux::testing {

namespace {

// Per face: four corners counter-clockwise seen from outside, and the outward normal.
struct Face {
    std::array<std::array<float, 3>, 4> corners;
    std::array<float, 3> normal;
};

constexpr std::array<Face, 6> kFaces{{
    {{{{-1, -1, 1}, {1, -1, 1}, {1, 1, 1}, {-1, 1, 1}}}, {0, 0, 1}},
    {{{{1, -1, -1}, {-1, -1, -1}, {-1, 1, -1}, {1, 1, -1}}}, {0, 0, -1}},
    {{{{-1, -1, -1}, {-1, -1, 1}, {-1, 1, 1}, {-1, 1, -1}}}, {-1, 0, 0}},
    {{{{1, -1, 1}, {1, -1, -1}, {1, 1, -1}, {1, 1, 1}}}, {1, 0, 0}},
    {{{{-1, 1, 1}, {1, 1, 1}, {1, 1, -1}, {-1, 1, -1}}}, {0, 1, 0}},
    {{{{-1, -1, -1}, {1, -1, -1}, {1, -1, 1}, {-1, -1, 1}}}, {0, -1, 0}},
}};

constexpr std::array<std::array<float, 2>, 4> kUv{{{0, 0}, {1, 0}, {1, 1}, {0, 1}}};

}  // namespace

Model Cube() {
    Mesh mesh;
    for (const Face& face : kFaces) {
        const auto first = static_cast<std::uint32_t>(mesh.positions.size() / 3);
        for (int corner = 0; corner < 4; ++corner) {
            mesh.positions.insert(mesh.positions.end(), face.corners[corner].begin(),
                                  face.corners[corner].end());
            mesh.normals.insert(mesh.normals.end(), face.normal.begin(), face.normal.end());
            mesh.texcoords.insert(mesh.texcoords.end(), kUv[corner].begin(), kUv[corner].end());
        }
        mesh.indices.insert(mesh.indices.end(),
                            {first, first + 1, first + 2, first, first + 2, first + 3});
    }
    Model model;
    model.meshes.push_back(std::move(mesh));
    model.name = "cube";
    return model;
}

Model MovingCube(int frames, double frameRate) {
    Model model = Cube();
    Mesh& mesh = model.meshes.front();
    for (int frame = 0; frame < frames; ++frame) {
        MeshFrame pose{mesh.positions, mesh.normals};
        for (std::size_t vertex = 0; vertex < pose.positions.size(); vertex += 3) {
            pose.positions[vertex] += static_cast<float>(frame);
        }
        mesh.frames.push_back(std::move(pose));
    }
    model.frameRate = frameRate;
    return model;
}

void WriteCubeX(const std::filesystem::path& path, double moving) {
    std::ofstream out(path);
    out << "xof 0303txt 0032\n"
           "AnimTicksPerSecond {\n 4800;\n}\n"
           "Frame Body {\n"
           " FrameTransformMatrix {\n"
           "  1.0,0.0,0.0,0.0,0.0,1.0,0.0,0.0,0.0,0.0,1.0,0.0,0.0,0.0,0.0,1.0;;\n"
           " }\n"
           " Mesh {\n"
           "  8;\n"
           "  -1.0;-1.0;-1.0;, 1.0;-1.0;-1.0;, 1.0;1.0;-1.0;, -1.0;1.0;-1.0;,\n"
           "  -1.0;-1.0;1.0;, 1.0;-1.0;1.0;, 1.0;1.0;1.0;, -1.0;1.0;1.0;;\n"
           "  12;\n"
           "  3;4,5,6;, 3;4,6,7;, 3;1,0,3;, 3;1,3,2;, 3;0,4,7;, 3;0,7,3;,\n"
           "  3;5,1,2;, 3;5,2,6;, 3;7,6,2;, 3;7,2,3;, 3;0,1,5;, 3;0,5,4;;\n"
           " }\n"
           "}\n";
    if (moving > 0) {
        out << "AnimationSet Sway {\n Animation {\n  {Body}\n  AnimationKey {\n   2;\n   2;\n"
            << "   0;3;0.0,0.0,0.0;;,\n   " << static_cast<int>(moving * 4800)
            << ";3;3.0,0.0,0.0;;;\n  }\n }\n}\n";
    }
}

void WriteGridX(const std::filesystem::path& path, int n) {
    std::ofstream out(path);
    out << "xof 0303txt 0032\nMesh {\n" << (n + 1) * (n + 1) << ";\n";
    for (int y = 0; y <= n; ++y) {
        for (int x = 0; x <= n; ++x) {
            out << x << ";" << y << ";" << (x * y) % 7 << (x == n && y == n ? ";;\n" : ";,\n");
        }
    }
    out << 2 * n * n << ";\n";
    for (int y = 0; y < n; ++y) {
        for (int x = 0; x < n; ++x) {
            const int a = y * (n + 1) + x;
            const int c = a + n + 1;
            out << "3;" << a << "," << a + 1 << "," << c + 1 << ";,\n3;" << a << "," << c + 1 << ","
                << c << (x == n - 1 && y == n - 1 ? ";;\n" : ";,\n");
        }
    }
    out << "}\n";
}

void WriteMeshesX(const std::filesystem::path& path, int count) {
    std::ofstream out(path);
    out << "xof 0303txt 0032\n";
    for (int mesh = 0; mesh < count; ++mesh) {
        const int x = mesh % 1000;
        const int y = mesh / 1000;
        out << "Mesh {\n3;\n"
            << x << ";" << y << ";0;, " << x + 1 << ";" << y << ";0;, " << x << ";" << y + 1
            << ";0;;\n1;\n3;0,1,2;;\n}\n";
    }
}

Image Checker(std::uint32_t first, std::uint32_t second) {
    Image image{2, 2, {}};
    for (const std::uint32_t color : {first, second, second, first}) {
        image.rgba.insert(image.rgba.end(), {static_cast<std::uint8_t>(color & 0xFF),
                                             static_cast<std::uint8_t>((color >> 8) & 0xFF),
                                             static_cast<std::uint8_t>((color >> 16) & 0xFF), 255});
    }
    return image;
}

}  // namespace hux::testing
