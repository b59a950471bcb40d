// DirectDraw Surfaces, which no Qt 6 reader and no stb decoder takes.
#include <algorithm>
#include <array>
#include <cstring>

#include "image.h"

#include "module_language.h"

namespace hux {

namespace {

constexpr std::size_t kHeaderSize = 128;  // magic and the 124-byte header
constexpr std::uint32_t kFourCcFlag = 0x4;

std::uint32_t Word(const std::uint8_t* at) {
    return at[0] | (at[1] << 8) | (at[2] << 16) | (static_cast<std::uint32_t>(at[3]) << 24);
}

using Rgba = std::array<std::uint8_t, 4>;

Rgba From565(std::uint16_t c) {
    return {static_cast<std::uint8_t>(((c >> 11) & 31) * 255 / 31),
            static_cast<std::uint8_t>(((c >> 5) & 63) * 255 / 63),
            static_cast<std::uint8_t>((c & 31) * 255 / 31), 255};
}

Rgba Mix(const Rgba& a, const Rgba& b, int wa, int wb) {
    Rgba out{};
    for (int i = 0; i < 3; ++i) {
        out[i] = static_cast<std::uint8_t>((a[i] * wa + b[i] * wb) / (wa + wb));
    }
    out[3] = 255;
    return out;
}

// The colour half of every DXT block: two 5:6:5 ends and 2-bit indices.
void ColourBlock(const std::uint8_t* block, bool punchThrough, std::array<Rgba, 16>& out) {
    const auto c0 = static_cast<std::uint16_t>(block[0] | (block[1] << 8));
    const auto c1 = static_cast<std::uint16_t>(block[2] | (block[3] << 8));
    std::array<Rgba, 4> palette{From565(c0), From565(c1), {}, {}};
    if (c0 > c1 || !punchThrough) {
        palette[2] = Mix(palette[0], palette[1], 2, 1);
        palette[3] = Mix(palette[0], palette[1], 1, 2);
    } else {
        palette[2] = Mix(palette[0], palette[1], 1, 1);
        palette[3] = {0, 0, 0, 0};
    }
    const std::uint32_t indices = Word(block + 4);
    for (int i = 0; i < 16; ++i) {
        out[i] = palette[(indices >> (2 * i)) & 3];
    }
}

void ExplicitAlpha(const std::uint8_t* block, std::array<Rgba, 16>& out) {
    for (int i = 0; i < 16; ++i) {
        out[i][3] = static_cast<std::uint8_t>(((block[i / 2] >> (4 * (i % 2))) & 15) * 17);
    }
}

void InterpolatedAlpha(const std::uint8_t* block, std::array<Rgba, 16>& out) {
    const int a0 = block[0];
    const int a1 = block[1];
    std::array<int, 8> palette{a0, a1};
    for (int i = 1; i < 7; ++i) {
        palette[i + 1] = a0 > a1 ? ((7 - i) * a0 + i * a1) / 7
                                 : (i < 5 ? ((5 - i) * a0 + i * a1) / 5 : (i == 5 ? 0 : 255));
    }
    std::uint64_t bits = 0;
    for (int i = 0; i < 6; ++i) {
        bits |= static_cast<std::uint64_t>(block[2 + i]) << (8 * i);
    }
    for (int i = 0; i < 16; ++i) {
        out[i][3] = static_cast<std::uint8_t>(palette[(bits >> (3 * i)) & 7]);
    }
}

Image DecodeBlocks(const std::uint8_t* data, int width, int height, int kind) {
    Image image{width, height, std::vector<std::uint8_t>(std::size_t(width) * height * 4)};
    const int blockBytes = kind == 1 ? 8 : 16;
    const int across = (width + 3) / 4;
    for (int by = 0; by < (height + 3) / 4; ++by) {
        for (int bx = 0; bx < across; ++bx) {
            const std::uint8_t* block = data + (std::size_t(by) * across + bx) * blockBytes;
            std::array<Rgba, 16> texels{};
            ColourBlock(kind == 1 ? block : block + 8, kind == 1, texels);
            if (kind == 3) {
                ExplicitAlpha(block, texels);
            } else if (kind == 5) {
                InterpolatedAlpha(block, texels);
            }
            for (int i = 0; i < 16; ++i) {
                const int x = bx * 4 + i % 4;
                const int y = by * 4 + i / 4;
                if (x < width && y < height) {
                    std::memcpy(&image.rgba[(std::size_t(y) * width + x) * 4], texels[i].data(), 4);
                }
            }
        }
    }
    return image;
}

// The value of mask's bits in pixel, scaled to 0..255.
std::uint8_t Channel(std::uint32_t pixel, std::uint32_t mask, std::uint8_t absent) {
    if (mask == 0) {
        return absent;
    }
    int shift = 0;
    while (((mask >> shift) & 1) == 0) {
        ++shift;
    }
    const std::uint32_t top = mask >> shift;
    return static_cast<std::uint8_t>(((pixel & mask) >> shift) * 255 / top);
}

Image DecodeMasked(const std::uint8_t* data, int width, int height, int bytesPerPixel,
                   const std::array<std::uint32_t, 4>& masks) {
    Image image{width, height, std::vector<std::uint8_t>(std::size_t(width) * height * 4)};
    for (std::size_t i = 0; i < std::size_t(width) * height; ++i) {
        std::uint32_t pixel = 0;
        for (int b = 0; b < bytesPerPixel; ++b) {
            pixel |= static_cast<std::uint32_t>(data[i * bytesPerPixel + b]) << (8 * b);
        }
        for (int c = 0; c < 4; ++c) {
            image.rgba[i * 4 + c] = Channel(pixel, masks[c], 255);
        }
    }
    return image;
}

}  // namespace

std::variant<Image, ImageFailure> DecodeDds(const std::vector<std::uint8_t>& file) {
    if (file.size() < kHeaderSize || Word(&file[4]) != 124) {
        return ImageFailure{velmo::ModuleText("это не изображение DDS (нет заголовка)")};
    }
    const int height = static_cast<int>(Word(&file[12]));
    const int width = static_cast<int>(Word(&file[16]));
    if (width <= 0 || height <= 0 || width > kLargestImageSide || height > kLargestImageSide) {
        return ImageFailure{velmo::ModuleText("изображение DDS непригодного размера")};
    }
    const std::uint8_t* data = file.data() + kHeaderSize;
    const std::size_t available = file.size() - kHeaderSize;
    const std::uint32_t flags = Word(&file[80]);
    if ((flags & kFourCcFlag) != 0) {
        const std::string fourCc(reinterpret_cast<const char*>(&file[84]), 4);
        const int kind = fourCc == "DXT1" ? 1 : fourCc == "DXT3" ? 3 : fourCc == "DXT5" ? 5 : 0;
        if (kind == 0) {
            return ImageFailure{velmo::Filled(
                velmo::ModuleText("изображение DDS в формате %1, такое не читается"), fourCc)};
        }
        const std::size_t needed =
            std::size_t((width + 3) / 4) * ((height + 3) / 4) * (kind == 1 ? 8 : 16);
        if (available < needed) {
            return ImageFailure{velmo::ModuleText("обрезанное изображение DDS")};
        }
        return DecodeBlocks(data, width, height, kind);
    }
    const int bits = static_cast<int>(Word(&file[88]));
    if (bits != 24 && bits != 32) {
        return ImageFailure{velmo::Filled(
            velmo::Counted(
                static_cast<std::uint64_t>(bits),
                velmo::ModuleText("изображение DDS с %1 битом на точку, такое не читается"),
                velmo::ModuleText("изображение DDS с %1 битами на точку, такое не читается"),
                velmo::ModuleText("изображение DDS с %1 битами на точку, такое не читается")),
            std::to_string(bits))};
    }
    const std::size_t needed = std::size_t(width) * height * (bits / 8);
    if (available < needed) {
        return ImageFailure{velmo::ModuleText("обрезанное изображение DDS")};
    }
    constexpr std::uint32_t kAlphaFlag = 0x1;
    const std::array<std::uint32_t, 4> masks{Word(&file[92]), Word(&file[96]), Word(&file[100]),
                                             (flags & kAlphaFlag) != 0 ? Word(&file[104]) : 0};
    return DecodeMasked(data, width, height, bits / 8, masks);
}

}  // namespace hux
