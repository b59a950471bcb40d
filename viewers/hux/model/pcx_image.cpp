// PC Paintbrush pictures, the skins of Quake 2 models, which neither stb nor Qt reads.
#include <cstddef>

#include "image.h"

#include "module_language.h"

namespace hux {

namespace {

constexpr std::size_t kHeaderSize = 128;
constexpr std::size_t kPaletteSize = 768;
constexpr std::uint8_t kPaletteMark = 12;

int Word(const std::vector<std::uint8_t>& file, std::size_t at) {
    return file[at] | (file[at + 1] << 8);
}

// Run-length packed bytes: a byte with the two top bits set repeats the next byte that many
// times (its low six bits). Fills out, or returns false when the data ends first.
bool Unpack(const std::vector<std::uint8_t>& file, std::size_t end,
            std::vector<std::uint8_t>& out) {
    std::size_t at = kHeaderSize;
    std::size_t done = 0;
    while (done < out.size()) {
        if (at >= end) {
            return false;
        }
        std::size_t run = 1;
        std::uint8_t value = file[at++];
        if ((value & 0xC0) == 0xC0) {
            if (at >= end) {
                return false;
            }
            run = value & 0x3F;
            value = file[at++];
        }
        for (; run > 0 && done < out.size(); --run) {
            out[done++] = value;
        }
    }
    return true;
}

}  // namespace

std::variant<Image, ImageFailure> DecodePcx(const std::vector<std::uint8_t>& file) {
    if (file.size() < kHeaderSize || file[0] != 10 || file[2] != 1) {
        return ImageFailure{velmo::ModuleText("это не изображение PCX")};
    }
    const int bits = file[3];
    const int planes = file[65];
    const int width = Word(file, 8) - Word(file, 4) + 1;
    const int height = Word(file, 10) - Word(file, 6) + 1;
    const auto rowBytes = static_cast<std::size_t>(Word(file, 66));
    if (width <= 0 || height <= 0 || width > kLargestImageSide || height > kLargestImageSide ||
        rowBytes < static_cast<std::size_t>(width)) {
        return ImageFailure{velmo::ModuleText("изображение PCX непригодного размера")};
    }
    const bool paletted = bits == 8 && planes == 1;
    if (!paletted && !(bits == 8 && planes == 3)) {
        return ImageFailure{velmo::Filled(
            velmo::Counted(
                static_cast<std::uint64_t>(bits * planes),
                velmo::ModuleText("изображение PCX с %1 битом на точку, такое не читается"),
                velmo::ModuleText("изображение PCX с %1 битами на точку, такое не читается"),
                velmo::ModuleText("изображение PCX с %1 битами на точку, такое не читается")),
            std::to_string(bits * planes))};
    }
    std::size_t end = file.size();
    if (paletted) {
        if (file.size() < kHeaderSize + kPaletteSize + 1 ||
            file[file.size() - kPaletteSize - 1] != kPaletteMark) {
            return ImageFailure{velmo::ModuleText("изображение PCX без палитры")};
        }
        end -= kPaletteSize + 1;
    }
    const std::size_t line = rowBytes * static_cast<std::size_t>(planes);
    // A run covers at most 63 bytes in two: a file too short for its picture is refused before
    // the picture is made.
    constexpr std::size_t kLongestRun = 63;
    const std::size_t data = end - kHeaderSize;
    if (line * static_cast<std::size_t>(height) > data / 2 * kLongestRun + data % 2) {
        return ImageFailure{velmo::ModuleText("обрезанное изображение PCX")};
    }
    std::vector<std::uint8_t> packed(line * static_cast<std::size_t>(height));
    if (!Unpack(file, end, packed)) {
        return ImageFailure{velmo::ModuleText("обрезанное изображение PCX")};
    }
    Image image{width, height,
                std::vector<std::uint8_t>(static_cast<std::size_t>(width) * height * 4)};
    const std::uint8_t* palette = file.data() + end + 1;
    for (std::size_t y = 0; y < static_cast<std::size_t>(height); ++y) {
        const std::uint8_t* row = &packed[y * line];
        for (std::size_t x = 0; x < static_cast<std::size_t>(width); ++x) {
            std::uint8_t* pixel = &image.rgba[(y * static_cast<std::size_t>(width) + x) * 4];
            for (std::size_t channel = 0; channel < 3; ++channel) {
                pixel[channel] =
                    paletted ? palette[3 * row[x] + channel] : row[channel * rowBytes + x];
            }
            pixel[3] = 255;
        }
    }
    return image;
}

}  // namespace hux
