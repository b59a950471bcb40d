#include "image.h"

#include <stb/stb_image.h>

#include <cstring>
#include <memory>

#include "image_claims.h"
#include "module_language.h"
#include "regular_file.h"

namespace hux {

namespace {

bool StartsWith(const std::vector<std::uint8_t>& file, std::string_view magic) {
    return file.size() >= magic.size() && std::memcmp(file.data(), magic.data(), magic.size()) == 0;
}

// PC Paintbrush files start with 10 and a version of 0 to 5, then run-length encoding 1.
bool LooksLikePcx(const std::vector<std::uint8_t>& file) {
    return file.size() >= 128 && file[0] == 10 && file[1] <= 5 && file[2] == 1;
}

std::variant<Image, ImageFailure> DecodeWithStb(const std::vector<std::uint8_t>& file) {
    int width = 0;
    int height = 0;
    int channels = 0;
    const auto size = static_cast<int>(std::min<std::size_t>(file.size(), INT32_MAX));
    // The header alone says the size: a huge picture is refused before a pixel is made.
    if (stbi_info_from_memory(file.data(), size, &width, &height, &channels) == 0) {
        return ImageFailure{velmo::Filled(velmo::ModuleText("изображение не читается (%1)"),
                                          stbi_failure_reason())};
    }
    if (width > kLargestImageSide || height > kLargestImageSide) {
        return ImageFailure{velmo::Filled(
            velmo::ModuleText("размером %1 x %2, больше %3 по стороне"),
            {std::to_string(width), std::to_string(height), std::to_string(kLargestImageSide)})};
    }
    if (const auto beyond = ClaimBeyondBytes(file, width, height)) {
        return ImageFailure{velmo::Filled(velmo::ModuleText("изображение %1"), *beyond)};
    }
    const std::unique_ptr<stbi_uc, void (*)(void*)> pixels(
        stbi_load_from_memory(file.data(), size, &width, &height, &channels, 4), stbi_image_free);
    if (!pixels) {
        return ImageFailure{velmo::Filled(velmo::ModuleText("изображение не читается (%1)"),
                                          stbi_failure_reason())};
    }
    Image image{width, height, {}};
    image.rgba.assign(pixels.get(), pixels.get() + static_cast<std::size_t>(width) * height * 4);
    return image;
}

}  // namespace

std::variant<Image, ImageFailure> DecodeImage(const std::vector<std::uint8_t>& file) {
    if (file.empty()) {
        return ImageFailure{velmo::ModuleText("пустой файл")};
    }
    // By content, not by name: a .dib is a bitmap, and a renamed file still reads.
    if (StartsWith(file, "DDS ")) {
        return DecodeDds(file);
    }
    if (LooksLikePcx(file)) {
        return DecodePcx(file);
    }
    return DecodeWithStb(file);
}

std::variant<Image, ImageFailure> ReadImage(const std::string& path) {
    auto read = ReadRegularFile(path, kImageFileCap);
    if (auto* refusal = std::get_if<FileRefusal>(&read)) {
        return ImageFailure{velmo::Filled(velmo::ModuleText("не читается (%1)"), refusal->reason)};
    }
    const std::string& bytes = std::get<FileBytes>(read).bytes;
    return DecodeImage(std::vector<std::uint8_t>(bytes.begin(), bytes.end()));
}

}  // namespace hux
