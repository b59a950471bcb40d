#include <cstdint>

#include "keyframe_mesh.h"
#include "module_language.h"
#include "quake_readers.h"

namespace hux {

namespace {

constexpr std::size_t kHeaderSize = 68;
constexpr std::size_t kFrameHeaderSize = 40;

struct Md2Header {
    float skinWidth, skinHeight;
    std::size_t skins, frameSize, points, texcoords, triangles, frames;
    std::size_t skinsAt, texcoordsAt, trianglesAt, framesAt;
};

Md2Header ReadHeader(const ByteReader& file) {
    if (!file.StartsWith("IDP2") || file.I32(4) != 8) {
        throw FormatError(velmo::ModuleText("это не файл md2"));
    }
    file.Need(0, kHeaderSize);
    // The header says where the file ends: a shorter one was cut.
    file.Need(0, file.Count(64));
    const Md2Header header{static_cast<float>(file.I32(8)),
                           static_cast<float>(file.I32(12)),
                           file.Count(20),
                           file.Count(16),
                           file.Count(24),
                           file.Count(28),
                           file.Count(32),
                           file.Count(40),
                           file.Count(44),
                           file.Count(48),
                           file.Count(52),
                           file.Count(56)};
    if (header.frameSize < kFrameHeaderSize + 4 * header.points) {
        throw FormatError(velmo::ModuleText("слишком маленький кадр"));
    }
    return header;
}

std::vector<float> ReadFrame(const ByteReader& file, const Md2Header& header, std::size_t at) {
    float scale[3], translate[3];
    for (std::size_t axis = 0; axis < 3; ++axis) {
        scale[axis] = file.F32(at + 4 * axis);
        translate[axis] = file.F32(at + 12 + 4 * axis);
    }
    return UnpackPoints(file, at + kFrameHeaderSize, header.points, scale, translate);
}

constexpr std::size_t kSkinNameSize = 64;

// The skins the header names, then an image named as the model beside it.
std::vector<std::string> SkinNames(const ByteReader& file, const Md2Header& header,
                                   const TextureSource& source) {
    file.NeedTable(header.skinsAt, header.skins, kSkinNameSize);
    std::vector<std::string> names;
    for (std::size_t skin = 0; skin < header.skins; ++skin) {
        std::string name = file.Name(header.skinsAt + kSkinNameSize * skin, kSkinNameSize);
        if (!name.empty()) {
            names.push_back(std::move(name));
        }
    }
    if (!source.Model().empty()) {
        names.push_back(source.Model().stem().string());
    }
    // A skin renamed beside its model is still the model's when it is the only image there.
    if (auto only = source.OnlyImageBeside()) {
        names.push_back(std::move(*only));
    }
    return names;
}

}  // namespace

Model ReadMd2(const ByteReader& file, TextureShelf& textures) {
    const Md2Header header = ReadHeader(file);
    // Without a skin size the texture coordinates mean nothing.
    const bool textured = header.skinWidth > 0 && header.skinHeight > 0;
    KeyframedPoints points;
    file.NeedTable(header.trianglesAt, header.triangles, 12);
    for (std::size_t triangle = 0; triangle < header.triangles; ++triangle) {
        const std::size_t at = header.trianglesAt + 12 * triangle;
        for (std::size_t corner : kCornerOrder) {
            const std::uint16_t point = file.At<std::uint16_t>(at + 2 * corner);
            const std::uint16_t texcoord = file.At<std::uint16_t>(at + 6 + 2 * corner);
            if (point >= header.points || texcoord >= header.texcoords) {
                throw FormatError(velmo::ModuleText("вершина треугольника вне диапазона"));
            }
            const std::size_t uv = header.texcoordsAt + 4 * texcoord;
            points.cornerPoints.push_back(point);
            if (textured) {
                points.cornerTexcoords.push_back(file.At<std::int16_t>(uv) / header.skinWidth);
                points.cornerTexcoords.push_back(1.0f -
                                                 file.At<std::int16_t>(uv + 2) / header.skinHeight);
            }
        }
    }
    file.NeedTable(header.framesAt, header.frames, header.frameSize);
    for (std::size_t frame = 0; frame < header.frames; ++frame) {
        points.frames.push_back(
            ReadFrame(file, header, header.framesAt + frame * header.frameSize));
    }
    Model model = BuildKeyframedModel(points, kQuakeFrameRate);
    if (textured) {
        const SurfaceLook look = textures.Look(SkinNames(file, header, textures.Source()));
        model.meshes.front().texture = look.texture;
        model.meshes.front().stage = look.stage;
    }
    return model;
}

}  // namespace hux
