// The images a model's meshes use, gathered while it is read: each texture found and decoded
// once, each missing one noted once.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "image.h"
#include "texture_source.h"

namespace hux {

// What a surface shows: its image, and how the game's shader script of its name draws it.
struct SurfaceLook {
    std::int32_t texture = -1;
    Stage stage;
    bool drawn = true;
    bool lightMapped = true;
};

class TextureShelf {
  public:
    explicit TextureShelf(const TextureSource& source) : source_(source) {}

    // The image of the first name that leads to a readable texture, as an index of Images();
    // -1, with a note, when none does. An empty list asks for nothing.
    std::int32_t Find(const std::vector<std::string>& names) { return Look(names).texture; }
    // As Find, the first name that a shader script defines drawing the script's image its way.
    SurfaceLook Look(const std::vector<std::string>& names);
    // An image the file holds itself; -1, with a note, when it would take the model's images
    // past kModelImageBytes.
    std::int32_t Keep(Image image, const std::string& name);
    // A line for the module's standard error; past a few dozen, one more says that more went.
    void Note(std::string note);

    const TextureSource& Source() const { return source_; }
    std::vector<Image> TakeImages() { return std::move(images_); }
    std::vector<std::string> TakeNotes() { return std::move(notes_); }

  private:
    const TextureSource& source_;
    std::vector<Image> images_;
    std::vector<std::string> notes_;
    std::int32_t FindImage(const std::vector<std::string>& names);

    std::map<std::vector<std::string>, SurfaceLook> found_;
    std::map<std::vector<std::string>, std::int32_t> imagesFound_;
    std::uint64_t imageBytes_ = 0;
};

// What the decoded images of one model may take together: one image of the largest size.
inline constexpr std::uint64_t kModelImageBytes =
    std::uint64_t{kLargestImageSide} * kLargestImageSide * 4;

}  // namespace hux
