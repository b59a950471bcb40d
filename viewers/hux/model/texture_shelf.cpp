#include "texture_shelf.h"

namespace hux {

std::int32_t TextureShelf::Find(const std::vector<std::string>& names) {
    if (names.empty()) {
        return -1;
    }
    if (const auto known = found_.find(names); known != found_.end()) {
        return known->second;
    }
    std::int32_t index = -1;
    std::string why = "is not found";
    for (const std::string& name : names) {
        const auto bytes = source_.Texture(name);
        if (!bytes) {
            continue;
        }
        auto image = DecodeImage(*bytes);
        if (auto* failure = std::get_if<ImageFailure>(&image)) {
            why = failure->reason;
            continue;
        }
        index = Keep(std::move(std::get<Image>(image)), name);
        why.clear();
        break;
    }
    if (index < 0 && !why.empty()) {
        Note("texture " + names.front() + " " + why + "; the surface keeps its colour");
    }
    found_.emplace(names, index);
    return index;
}

void TextureShelf::Note(std::string note) {
    constexpr std::size_t kMostNotes = 32;
    if (notes_.size() < kMostNotes) {
        notes_.push_back(std::move(note));
    } else if (notes_.size() == kMostNotes) {
        notes_.push_back("and more textures are missing");
    }
}

std::int32_t TextureShelf::Keep(Image image, const std::string& name) {
    if (image.rgba.size() > kModelImageBytes - imageBytes_) {
        Note("texture " + name + " would take the model's images over " +
             std::to_string(kModelImageBytes >> 20) + " MiB; the surface keeps its colour");
        return -1;
    }
    imageBytes_ += image.rgba.size();
    images_.push_back(std::move(image));
    return static_cast<std::int32_t>(images_.size() - 1);
}

}  // namespace hux
