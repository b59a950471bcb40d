#include <cmath>
#include <cstdint>
#include <map>
#include <numbers>
#include <string>

#include "channel/ascii_case.h"
#include "md3_skin.h"

#include "keyframe_mesh.h"
#include "module_language.h"
#include "quake_readers.h"

namespace hux {

namespace {

constexpr std::size_t kHeaderSize = 108;
constexpr std::size_t kSurfaceHeaderSize = 108;
constexpr std::size_t kVertexSize = 8;
constexpr float kPositionScale = 1.0f / 64;
constexpr std::size_t kNameSize = 64;
constexpr std::size_t kShaderSize = 68;  // a name and the game's index of it

// Normals travel as two angles of one byte each: latitude high, longitude low.
void DecodeNormal(std::uint16_t packed, float* normal) {
    const float step = 2 * std::numbers::pi_v<float> / 255;
    const float latitude = static_cast<float>((packed >> 8) & 0xFF) * step;
    const float longitude = static_cast<float>(packed & 0xFF) * step;
    normal[0] = std::cos(latitude) * std::sin(longitude);
    normal[1] = std::sin(latitude) * std::sin(longitude);
    normal[2] = std::cos(longitude);
}

MeshFrame ReadFrame(const ByteReader& file, std::size_t at, std::size_t vertices) {
    MeshFrame frame;
    frame.positions.resize(3 * vertices);
    frame.normals.resize(3 * vertices);
    for (std::size_t vertex = 0; vertex < vertices; ++vertex) {
        const std::size_t vertexAt = at + kVertexSize * vertex;
        for (std::size_t axis = 0; axis < 3; ++axis) {
            frame.positions[3 * vertex + axis] =
                file.At<std::int16_t>(vertexAt + 2 * axis) * kPositionScale;
        }
        DecodeNormal(file.At<std::uint16_t>(vertexAt + 6), &frame.normals[3 * vertex]);
        IdModelToViewer(&frame.positions[3 * vertex]);
        IdModelToViewer(&frame.normals[3 * vertex]);
    }
    return frame;
}

// The part's skin beside it names the surface's texture; otherwise its own shaders do.
std::vector<std::string> SurfaceTextures(const ByteReader& file, std::size_t at,
                                         const std::map<std::string, std::string>& skin) {
    const std::string surface = velmo::LowerAsciiLetters(file.Name(at + 4, kNameSize));
    if (const auto named = skin.find(surface); named != skin.end()) {
        return {named->second};
    }
    const std::size_t shaders = file.Count(at + 76);
    const std::size_t shadersAt = at + file.Count(at + 92);
    file.NeedTable(shadersAt, shaders, kShaderSize);
    std::vector<std::string> names;
    for (std::size_t shader = 0; shader < shaders; ++shader) {
        std::string name = file.Name(shadersAt + kShaderSize * shader, kNameSize);
        if (!name.empty()) {
            names.push_back(std::move(name));
        }
    }
    return names;
}

std::map<std::string, std::string> PartSkin(const TextureSource& source) {
    if (source.Model().empty()) {
        return {};
    }
    const auto text = source.Beside(source.Model().stem().string() + "_default.skin");
    return text ? ParseSkin(
                      std::string_view(reinterpret_cast<const char*>(text->data()), text->size()))
                : std::map<std::string, std::string>();
}

// One surface: its own vertices, triangles and texture coordinates, its frames of vertices.
Mesh ReadSurface(const ByteReader& file, std::size_t at, std::size_t frames) {
    file.Need(at, kSurfaceHeaderSize);
    if (file.I32(at) != file.I32(0) || file.Count(at + 72) != frames) {
        throw FormatError(velmo::ModuleText("это не поверхность md3"));
    }
    const std::size_t vertices = file.Count(at + 80);
    const std::size_t triangles = file.Count(at + 84);
    const std::size_t trianglesAt = at + file.Count(at + 88);
    const std::size_t texcoordsAt = at + file.Count(at + 96);
    const std::size_t verticesAt = at + file.Count(at + 100);
    Mesh mesh;
    file.NeedTable(trianglesAt, triangles, 12);
    for (std::size_t triangle = 0; triangle < triangles; ++triangle) {
        for (std::size_t corner : kCornerOrder) {
            const std::size_t vertex = file.Count(trianglesAt + 12 * triangle + 4 * corner);
            if (vertex >= vertices) {
                throw FormatError(velmo::ModuleText("вершина треугольника вне диапазона"));
            }
            mesh.indices.push_back(static_cast<std::uint32_t>(vertex));
        }
    }
    file.NeedTable(texcoordsAt, vertices, 8);
    for (std::size_t vertex = 0; vertex < vertices; ++vertex) {
        mesh.texcoords.push_back(file.F32(texcoordsAt + 8 * vertex));
        mesh.texcoords.push_back(1.0f - file.F32(texcoordsAt + 8 * vertex + 4));
    }
    file.NeedTable(verticesAt, frames, kVertexSize * vertices);
    for (std::size_t frame = 0; frame < frames; ++frame) {
        mesh.frames.push_back(
            ReadFrame(file, verticesAt + frame * kVertexSize * vertices, vertices));
    }
    if (mesh.frames.empty()) {
        throw FormatError(velmo::ModuleText("нет кадров"));
    }
    RestOnFirstFrame(mesh);
    return mesh;
}

}  // namespace

Model ReadMd3(const ByteReader& file, TextureShelf& textures) {
    if (!file.StartsWith("IDP3") || file.I32(4) != 15) {
        throw FormatError(velmo::ModuleText("это не файл md3"));
    }
    file.Need(0, kHeaderSize);
    file.Need(0, file.Count(104));  // where the header says the file ends
    const std::size_t frames = file.Count(76);
    const std::size_t surfaces = file.Count(84);
    const std::map<std::string, std::string> skin = PartSkin(textures.Source());
    Model model;
    std::size_t at = file.Count(100);
    for (std::size_t surface = 0; surface < surfaces; ++surface) {
        Mesh mesh = ReadSurface(file, at, frames);
        const std::vector<std::string> names = SurfaceTextures(file, at, skin);
        if (names.empty()) {
            textures.Note(velmo::Filled(
                velmo::ModuleText("поверхность %1 не называет текстуры, и скина для неё "
                                  "рядом с моделью нет; поверхность остаётся "
                                  "своего цвета"),
                file.Name(at + 4, kNameSize)));
        }
        const SurfaceLook look = textures.Look(names);
        if (look.drawn) {
            mesh.texture = look.texture;
            mesh.stage = look.stage;
            model.meshes.push_back(std::move(mesh));
        }
        const std::size_t next = file.Count(at + 104);
        if (next == 0) {
            throw FormatError(velmo::ModuleText("пустая поверхность"));
        }
        at += next;
    }
    model.frameRate = frames > 1 ? kQuakeFrameRate : 0;
    return model;
}

}  // namespace hux
