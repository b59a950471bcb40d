// What an image's header claims, held against the bytes the file has, before its pixels are made:
// an uncompressed picture must hold every pixel, a run-length packed one at least one packet
// for each run of pixels it can cover.
#include "image_claims.h"

#include "module_language.h"

#include <cstring>

namespace hux {

namespace {

std::uint32_t Little(const std::vector<std::uint8_t>& file, std::size_t at, std::size_t bytes) {
    std::uint32_t value = 0;
    for (std::size_t byte = 0; byte < bytes; ++byte) {
        value |= static_cast<std::uint32_t>(file[at + byte]) << (8 * byte);
    }
    return value;
}

// The bytes the pixels need at least: all of them unpacked, or one packet of header and value
// for every run of at most runPixels.
std::uint64_t Least(std::uint64_t pixels, std::uint64_t pixelBytes, bool packed,
                    std::uint64_t runPixels) {
    return packed ? (pixels + runPixels - 1) / runPixels * (1 + pixelBytes) : pixels * pixelBytes;
}

std::optional<std::uint64_t> TargaLeast(const std::vector<std::uint8_t>& file, int width,
                                        int height) {
    constexpr std::size_t kHeader = 18;
    const std::uint8_t type = file[2];
    const bool packed = type >= 9;
    const std::uint64_t mapBytes = file[1] == 1 ? Little(file, 5, 2) * ((file[7] + 7U) / 8) : 0;
    const std::uint64_t pixelBytes = (file[16] + 7U) / 8;
    return kHeader + file[0] + mapBytes +
           Least(std::uint64_t(width) * height, pixelBytes, packed, 128);
}

std::optional<std::uint64_t> BitmapLeast(const std::vector<std::uint8_t>& file, int width,
                                         int height) {
    constexpr std::size_t kInfoHeader = 54;
    if (file.size() < kInfoHeader || Little(file, 14, 4) < 40) {
        return std::nullopt;
    }
    const std::uint32_t offset = Little(file, 10, 4);
    const std::uint32_t bits = Little(file, 28, 2);
    const std::uint32_t compression = Little(file, 30, 4);
    const std::uint64_t row = (std::uint64_t(width) * bits + 31) / 32 * 4;
    // Run-length packed bitmaps repeat a value at most 255 times in two bytes.
    if (compression == 1 || compression == 2) {
        return offset + Least(std::uint64_t(width) * height, 1, true, 255);
    }
    if (compression == 0 || compression == 3) {
        return offset + row * static_cast<std::uint64_t>(height);
    }
    return std::nullopt;
}

bool LooksLikeTarga(const std::vector<std::uint8_t>& file) {
    const std::uint8_t type = file[2];
    return file.size() >= 18 && file[1] <= 1 &&
           (type == 1 || type == 2 || type == 3 || type == 9 || type == 10 || type == 11);
}

}  // namespace

std::optional<std::string> ClaimBeyondBytes(const std::vector<std::uint8_t>& file, int width,
                                            int height) {
    std::optional<std::uint64_t> least;
    if (file.size() >= 2 && std::memcmp(file.data(), "BM", 2) == 0) {
        least = BitmapLeast(file, width, height);
    } else if (file.size() >= 18 && LooksLikeTarga(file)) {
        least = TargaLeast(file, width, height);
    }
    if (least && *least > file.size()) {
        return velmo::Filled(
            velmo::Counted(file.size(),
                           velmo::ModuleText("обещает размер %1 x %2 в файле из %3 байта"),
                           velmo::ModuleText("обещает размер %1 x %2 в файле из %3 байт"),
                           velmo::ModuleText("обещает размер %1 x %2 в файле из %3 байт")),
            {std::to_string(width), std::to_string(height), std::to_string(file.size())});
    }
    return std::nullopt;
}

}  // namespace hux
