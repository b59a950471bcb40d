// Texture images read from their files: jpg, png, tga, bmp and dib through stb_image, dds here.
#pragma once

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

std::variant<Image, ImageFailure> ReadImage(const std::string& path);

// A DirectDraw Surface's first level: DXT1, DXT3, DXT5 or uncompressed 24 and 32 bits.
std::variant<Image, ImageFailure> DecodeDds(const std::vector<std::uint8_t>& file);

}  // namespace hux
