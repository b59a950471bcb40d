#include "image.h"

#include <stb/stb_image.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <memory>

namespace hux {

namespace {

bool StartsWithDdsMagic(const std::vector<std::uint8_t>& file) {
    return file.size() >= 4 && std::memcmp(file.data(), "DDS ", 4) == 0;
}

}  // namespace

std::variant<Image, ImageFailure> ReadImage(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return ImageFailure{"cannot be opened"};
    }
    const std::vector<std::uint8_t> file((std::istreambuf_iterator<char>(in)),
                                         std::istreambuf_iterator<char>());
    if (file.empty()) {
        return ImageFailure{"is empty"};
    }
    // By content, not by name: a .dib is a bitmap, and a renamed file still reads.
    if (StartsWithDdsMagic(file)) {
        return DecodeDds(file);
    }
    int width = 0;
    int height = 0;
    int channels = 0;
    const std::unique_ptr<stbi_uc, void (*)(void*)> pixels(
        stbi_load_from_memory(file.data(), static_cast<int>(file.size()), &width, &height,
                              &channels, 4),
        stbi_image_free);
    if (!pixels) {
        return ImageFailure{std::string("is not an image that can be read (") +
                            stbi_failure_reason() + ")"};
    }
    Image image{width, height, {}};
    image.rgba.assign(pixels.get(), pixels.get() + static_cast<std::size_t>(width) * height * 4);
    return image;
}

}  // namespace hux
