// Texture images read from their files: jpg, png, tga, bmp and dib through stb_image, dds and
// pcx here.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <variant>
#include <vector>

namespace hux {

// Rows top first, four bytes RGBA a pixel.
struct Image {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;
};

struct ImageFailure {
    std::string reason;
};

// The largest side of an image we decode; a larger one is refused before its pixels are made.
inline constexpr int kLargestImageSide = 8192;

// Far above any texture a model or the dialog names; a larger file is refused unread.
inline constexpr std::size_t kImageFileCap = std::size_t{256} << 20;

// By content, not by name: png, jpg, tga, bmp, pcx or dds.
std::variant<Image, ImageFailure> DecodeImage(const std::vector<std::uint8_t>& file);

std::variant<Image, ImageFailure> ReadImage(const std::string& path);

// PC Paintbrush: 8 bits with the palette at the end, or 24 bits in three planes.
std::variant<Image, ImageFailure> DecodePcx(const std::vector<std::uint8_t>& file);

// A DirectDraw Surface's first level: DXT1, DXT3, DXT5 or uncompressed 24 and 32 bits.
std::variant<Image, ImageFailure> DecodeDds(const std::vector<std::uint8_t>& file);

}  // namespace hux
