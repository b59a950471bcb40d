#include <cstdint>

#include "keyframe_mesh.h"
#include "module_language.h"
#include "quake_readers.h"

namespace hux {

namespace {

constexpr std::size_t kHeaderSize = 84;

struct MdlHeader {
    float scale[3], translate[3];
    std::size_t skins, skinWidth, skinHeight, points, triangles, frames;
};

MdlHeader ReadHeader(const ByteReader& file) {
    if (!file.StartsWith("IDPO") || file.I32(4) != 6) {
        throw FormatError(velmo::ModuleText("это не файл mdl Quake"));
    }
    file.Need(0, kHeaderSize);
    MdlHeader header{};
    for (std::size_t axis = 0; axis < 3; ++axis) {
        header.scale[axis] = file.F32(8 + 4 * axis);
        header.translate[axis] = file.F32(20 + 4 * axis);
    }
    header.skins = file.Count(48);
    header.skinWidth = file.Count(52);
    header.skinHeight = file.Count(56);
    header.points = file.Count(60);
    header.triangles = file.Count(64);
    header.frames = file.Count(68);
    return header;
}

constexpr std::size_t kPaletteSize = 768;

struct Skins {
    std::size_t firstPictureAt = 0;  // 0 when the file has no skin
    std::size_t end = 0;
};

// Skins are single pictures or timed groups of pictures; the first picture is the one shown.
Skins FindSkins(const ByteReader& file, const MdlHeader& header, std::size_t at) {
    const std::size_t picture = header.skinWidth * header.skinHeight;
    Skins skins;
    for (std::size_t skin = 0; skin < header.skins; ++skin) {
        std::size_t pictures = 1;
        if (file.I32(at) != 0) {
            pictures = file.Count(at + 4);
            at += 4;
            file.NeedTable(at + 4, pictures, 4);
            at += 4 * pictures;
        }
        at += 4;
        file.NeedTable(at, pictures, picture);
        if (skin == 0 && pictures > 0) {
            skins.firstPictureAt = at;
        }
        at += pictures * picture;
    }
    skins.end = at;
    return skins;
}

// The 8-bit picture in the colours of the game's palette; nothing without a palette.
std::int32_t Skin(const ByteReader& file, const MdlHeader& header, std::size_t at,
                  TextureShelf& textures) {
    const auto palette = textures.Source().GameFile("gfx/palette.lmp");
    if (!palette || palette->size() < kPaletteSize || header.skinWidth > kLargestImageSide ||
        header.skinHeight > kLargestImageSide) {
        return -1;
    }
    const auto indices = file.Slice(at, header.skinWidth * header.skinHeight);
    Image image{static_cast<int>(header.skinWidth), static_cast<int>(header.skinHeight), {}};
    image.rgba.reserve(indices.size() * 4);
    for (const std::uint8_t index : indices) {
        const std::uint8_t* colour = palette->data() + 3 * index;
        image.rgba.insert(image.rgba.end(), {colour[0], colour[1], colour[2], 255});
    }
    return textures.Keep(std::move(image), velmo::ModuleText("скин"));
}

// A frame is one pose or a timed group of poses; every pose becomes a frame of ours.
std::size_t ReadFrame(const ByteReader& file, const MdlHeader& header, std::size_t at,
                      std::vector<std::vector<float>>& poses) {
    const std::size_t poseSize = 24 + 4 * header.points;
    if (file.I32(at) == 0) {
        file.Need(at + 4, poseSize);
        poses.push_back(
            UnpackPoints(file, at + 4 + 24, header.points, header.scale, header.translate));
        return at + 4 + poseSize;
    }
    const std::size_t count = file.Count(at + 4);
    at += 16;
    file.NeedTable(at, count, 4);
    at += 4 * count;
    file.NeedTable(at, count, poseSize);
    for (std::size_t pose = 0; pose < count; ++pose, at += poseSize) {
        poses.push_back(UnpackPoints(file, at + 24, header.points, header.scale, header.translate));
    }
    return at;
}

}  // namespace

Model ReadQuakeMdl(const ByteReader& file, TextureShelf& textures) {
    const MdlHeader header = ReadHeader(file);
    const Skins skins = FindSkins(file, header, kHeaderSize);
    const std::size_t texcoordsAt = skins.end;
    file.NeedTable(texcoordsAt, header.points, 12);
    const std::size_t trianglesAt = texcoordsAt + 12 * header.points;
    file.NeedTable(trianglesAt, header.triangles, 16);
    const float width = static_cast<float>(header.skinWidth);
    const float height = static_cast<float>(header.skinHeight);
    const bool textured = header.skinWidth > 0 && header.skinHeight > 0;
    KeyframedPoints points;
    for (std::size_t triangle = 0; triangle < header.triangles; ++triangle) {
        const std::size_t at = trianglesAt + 16 * triangle;
        const bool facesFront = file.I32(at) != 0;
        for (std::size_t corner : kCornerOrder) {
            const std::size_t point = file.Count(at + 4 + 4 * corner);
            if (point >= header.points) {
                throw FormatError(velmo::ModuleText("вершина треугольника вне диапазона"));
            }
            const std::size_t uv = texcoordsAt + 12 * point;
            // Back faces of a seam vertex take the skin's right half.
            const bool onSeam = file.I32(uv) != 0;
            const float s = file.I32(uv + 4) + (onSeam && !facesFront ? width / 2 : 0.0f);
            points.cornerPoints.push_back(static_cast<std::uint32_t>(point));
            if (textured) {
                points.cornerTexcoords.push_back((s + 0.5f) / width);
                points.cornerTexcoords.push_back(1.0f - (file.I32(uv + 8) + 0.5f) / height);
            }
        }
    }
    std::size_t at = trianglesAt + 16 * header.triangles;
    for (std::size_t frame = 0; frame < header.frames; ++frame) {
        at = ReadFrame(file, header, at, points.frames);
    }
    Model model = BuildKeyframedModel(points, kQuakeFrameRate);
    if (textured && skins.firstPictureAt != 0) {
        model.meshes.front().texture = Skin(file, header, skins.firstPictureAt, textures);
    }
    return model;
}

}  // namespace hux
