// Where a model's textures are found, the way the format's own tools find them: beside the
// model, in its game folder, or in that folder's pk3 archives, in any letter case, under any
// of the image extensions we read.
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "image.h"
#include "pk3_archive.h"
#include "shader_script.h"

namespace hux {

class TextureSource {
  public:
    // Finds nothing: for readers run on bytes alone.
    TextureSource();
    explicit TextureSource(const std::filesystem::path& model);
    ~TextureSource();
    TextureSource(TextureSource&&) noexcept;
    TextureSource& operator=(TextureSource&&) noexcept;

    // The bytes of a game file named relative to the game folder (e.g. "gfx/palette.lmp"),
    // loose or in an archive; nothing when there is none.
    std::optional<std::vector<std::uint8_t>> GameFile(const std::string& name) const;
    // The first of the names that leads to a file, with its image extension swapped for each
    // of ours in turn: beside the model (as named, then by its last part), then in the game
    // folder. Nothing when none is found.
    std::optional<std::vector<std::uint8_t>> Texture(const std::string& name) const;

    // A file in the model's own folder, such as its .skin.
    std::optional<std::vector<std::uint8_t>> Beside(const std::string& name) const;

    // The name of the one image in the model's own folder, when it holds exactly one.
    std::optional<std::string> OnlyImageBeside() const;

    // The game folder's shader scripts, loose ones first, then those of the archives, the later
    // archive by name first; read at the first call.
    const ShaderScripts& Scripts() const;

    const std::filesystem::path& Model() const { return model_; }

  private:
    std::optional<std::vector<std::uint8_t>> FileIn(const std::filesystem::path& folder,
                                                    const std::string& name) const;
    std::filesystem::path ModelFolder() const;

    std::filesystem::path model_;
    std::optional<std::filesystem::path> gameFolder_;
    std::vector<std::unique_ptr<Pk3Archive>> archives_;  // later archives win, as in the game
    mutable std::optional<ShaderScripts> scripts_;
    mutable std::uint64_t inflated_ = 0;  // what this model took from archives
};

// What one model may inflate from archives, all entries together.
inline constexpr std::uint64_t kModelInflateBytes = std::uint64_t{256} << 20;

// The nearest folder at or above the model's own that holds models/, textures/ or scripts/, or
// a pk3 archive.
std::optional<std::filesystem::path> GameFolderOf(const std::filesystem::path& model);

// The file named relative to folder, each part matched in any letter case.
std::optional<std::filesystem::path> FindCaseless(const std::filesystem::path& folder,
                                                  const std::string& relative);

// name, then name with each of our image extensions in place of its own.
std::vector<std::string> TextureCandidates(const std::string& name);

}  // namespace hux
