#include "texture_shelf.h"

#include "module_language.h"

namespace hux {

SurfaceLook TextureShelf::Look(const std::vector<std::string>& names) {
    if (names.empty()) {
        return {};
    }
    if (const auto known = found_.find(names); known != found_.end()) {
        return known->second;
    }
    SurfaceLook look;
    std::vector<std::string> images = names;
    for (const std::string& name : names) {
        if (const ShaderLook* script = source_.Scripts().Find(name)) {
            look.stage = script->stage;
            look.drawn = script->drawn;
            look.lightMapped = script->lightMapped;
            if (!script->image.empty()) {
                images.insert(images.begin(), script->image);
            }
            break;
        }
    }
    if (look.drawn) {
        look.texture = FindImage(images);
    }
    found_.emplace(names, look);
    return look;
}

std::int32_t TextureShelf::FindImage(const std::vector<std::string>& names) {
    if (const auto known = imagesFound_.find(names); known != imagesFound_.end()) {
        return known->second;
    }
    std::int32_t index = -1;
    std::string why = velmo::ModuleText("не найдена");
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
        Note(velmo::Filled(velmo::ModuleText("текстура %1: %2; поверхность остаётся своего цвета"),
                           {names.front(), why}));
    }
    imagesFound_.emplace(names, index);
    return index;
}

void TextureShelf::Note(std::string note) {
    constexpr std::size_t kMostNotes = 32;
    if (notes_.size() < kMostNotes) {
        notes_.push_back(std::move(note));
    } else if (notes_.size() == kMostNotes) {
        notes_.push_back(velmo::ModuleText("и ещё текстуры не найдены"));
    }
}

std::int32_t TextureShelf::Keep(Image image, const std::string& name) {
    if (image.rgba.size() > kModelImageBytes - imageBytes_) {
        Note(velmo::Filled(velmo::ModuleText("текстура %1 вывела бы изображения модели за %2 МиБ; "
                                             "поверхность остаётся своего цвета"),
                           {name, std::to_string(kModelImageBytes >> 20)}));
        return -1;
    }
    imageBytes_ += image.rgba.size();
    images_.push_back(std::move(image));
    return static_cast<std::int32_t>(images_.size() - 1);
}

}  // namespace hux
