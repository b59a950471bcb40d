#include "texture_source.h"

#include <algorithm>
#include <array>
#include <string_view>
#include <system_error>

#include "channel/ascii_case.h"
#include "regular_file.h"

namespace hux {

namespace {

namespace fs = std::filesystem;

constexpr std::array<std::string_view, 7> kImageExtensions{".png", ".jpg", ".jpeg", ".tga",
                                                           ".bmp", ".pcx", ".dds"};
constexpr std::array<std::string_view, 3> kGameFolderMarks{"models", "textures", "scripts"};
// A texture or game file larger than this is not one.
constexpr std::size_t kTextureCap = std::size_t{64} << 20;
// A game's scripts come to a few megabytes: past these bounds the rest are not read.
constexpr std::size_t kScriptCap = std::size_t{4} << 20;
constexpr std::size_t kAllScriptsCap = std::size_t{64} << 20;
constexpr std::size_t kMostScripts = 2048;

std::string Lower(std::string_view text) {
    return velmo::LowerAsciiLetters(text);
}

// Folders may be written with either slash, and from the root of the game.
std::string Normalised(std::string name) {
    std::replace(name.begin(), name.end(), '\\', '/');
    const std::size_t first = name.find_first_not_of('/');
    return first == std::string::npos ? std::string() : name.substr(first);
}

std::optional<fs::path> EntryCaseless(const fs::path& folder, const std::string& part) {
    std::error_code error;
    if (fs::exists(folder / part, error)) {
        return folder / part;
    }
    const std::string wanted = Lower(part);
    for (fs::directory_iterator entry(folder, error), end; !error && entry != end;
         entry.increment(error)) {
        if (Lower(entry->path().filename().string()) == wanted) {
            return entry->path();
        }
    }
    return std::nullopt;
}

bool IsImage(const fs::path& path) {
    const std::string extension = Lower(path.extension().string());
    return std::find(kImageExtensions.begin(), kImageExtensions.end(), extension) !=
           kImageExtensions.end();
}

// The regular files of folder whose names end so (lower case), by name.
std::vector<fs::path> FilesEnding(const fs::path& folder, std::string_view ending) {
    std::vector<fs::path> paths;
    std::error_code error;
    for (fs::directory_iterator entry(folder, error), end; !error && entry != end;
         entry.increment(error)) {
        if (Lower(entry->path().filename().string()).ends_with(ending) &&
            entry->is_regular_file(error)) {
            paths.push_back(entry->path());
        }
    }
    std::sort(paths.begin(), paths.end());
    return paths;
}

std::vector<std::unique_ptr<Pk3Archive>> OpenArchives(const fs::path& folder) {
    std::vector<std::unique_ptr<Pk3Archive>> archives;
    for (const fs::path& path : FilesEnding(folder, ".pk3")) {
        if (auto archive = Pk3Archive::Open(path.string())) {
            archives.push_back(std::move(archive));
        }
    }
    return archives;
}

std::optional<std::vector<std::uint8_t>> ReadCapped(const fs::path& path,
                                                    std::size_t cap = kTextureCap) {
    auto read = ReadRegularFile(path.string(), cap);
    if (!std::holds_alternative<FileBytes>(read)) {
        return std::nullopt;
    }
    const std::string& bytes = std::get<FileBytes>(read).bytes;
    return std::vector<std::uint8_t>(bytes.begin(), bytes.end());
}

}  // namespace

std::optional<fs::path> FindCaseless(const fs::path& folder, const std::string& relative) {
    fs::path at = folder;
    const std::string name = Normalised(relative);
    std::size_t start = 0;
    while (start < name.size()) {
        const std::size_t slash = std::min(name.find('/', start), name.size());
        const std::string part = name.substr(start, slash - start);
        start = slash + 1;
        if (part.empty() || part == ".") {
            continue;
        }
        if (part == "..") {
            return std::nullopt;  // a name never leaves the folder it is looked up in
        }
        const auto found = EntryCaseless(at, part);
        if (!found) {
            return std::nullopt;
        }
        at = *found;
    }
    return at == folder ? std::nullopt : std::optional<fs::path>(at);
}

std::vector<std::string> TextureCandidates(const std::string& name) {
    const std::string normal = Normalised(name);
    std::vector<std::string> candidates{normal};
    const std::size_t slash = normal.find_last_of('/');
    const std::size_t dot = normal.find_last_of('.');
    const bool hasExtension =
        dot != std::string::npos && (slash == std::string::npos || dot > slash);
    const std::string stem = hasExtension ? normal.substr(0, dot) : normal;
    for (const std::string_view extension : kImageExtensions) {
        std::string candidate = stem + std::string(extension);
        if (Lower(candidate) != Lower(normal)) {
            candidates.push_back(std::move(candidate));
        }
    }
    return candidates;
}

std::optional<fs::path> GameFolderOf(const fs::path& model) {
    std::error_code error;
    fs::path folder = fs::absolute(model, error).parent_path();
    while (!folder.empty()) {
        for (const std::string_view mark : kGameFolderMarks) {
            const auto found = EntryCaseless(folder, std::string(mark));
            if (found && fs::is_directory(*found, error)) {
                return folder;
            }
        }
        // An installed game's folder may hold nothing but its archives.
        if (!FilesEnding(folder, ".pk3").empty()) {
            return folder;
        }
        if (folder == folder.parent_path()) {
            break;
        }
        folder = folder.parent_path();
    }
    return std::nullopt;
}

TextureSource::TextureSource() = default;

TextureSource::TextureSource(const fs::path& model)
    : model_(model), gameFolder_(GameFolderOf(model)) {
    if (gameFolder_) {
        archives_ = OpenArchives(*gameFolder_);
    }
}

TextureSource::~TextureSource() = default;
TextureSource::TextureSource(TextureSource&&) noexcept = default;
TextureSource& TextureSource::operator=(TextureSource&&) noexcept = default;

std::optional<std::vector<std::uint8_t>> TextureSource::FileIn(const fs::path& folder,
                                                               const std::string& name) const {
    const auto path = FindCaseless(folder, name);
    return path ? ReadCapped(*path) : std::nullopt;
}

fs::path TextureSource::ModelFolder() const {
    return model_.parent_path().empty() ? fs::path(".") : model_.parent_path();
}

std::optional<std::vector<std::uint8_t>> TextureSource::Beside(const std::string& name) const {
    return model_.empty() ? std::nullopt : FileIn(ModelFolder(), name);
}

std::optional<std::vector<std::uint8_t>> TextureSource::GameFile(const std::string& name) const {
    if (!gameFolder_) {
        return std::nullopt;
    }
    if (auto loose = FileIn(*gameFolder_, name)) {
        return loose;
    }
    const std::size_t cap = std::min<std::uint64_t>(kTextureCap, kModelInflateBytes - inflated_);
    for (auto archive = archives_.rbegin(); archive != archives_.rend(); ++archive) {
        if (auto packed = (*archive)->Read(Normalised(name), cap)) {
            inflated_ += packed->size();
            return packed;
        }
    }
    return std::nullopt;
}

std::optional<std::vector<std::uint8_t>> TextureSource::Texture(const std::string& name) const {
    if (model_.empty()) {
        return std::nullopt;
    }
    const fs::path beside = ModelFolder();
    for (const std::string& candidate : TextureCandidates(name)) {
        const std::string lastPart = fs::path(candidate).filename().string();
        for (const std::string& nearby : {candidate, lastPart}) {
            if (auto found = FileIn(beside, nearby)) {
                return found;
            }
        }
        if (auto found = GameFile(candidate)) {
            return found;
        }
    }
    return std::nullopt;
}

std::optional<std::string> TextureSource::OnlyImageBeside() const {
    if (model_.empty()) {
        return std::nullopt;
    }
    std::optional<std::string> only;
    std::error_code error;
    for (fs::directory_iterator entry(ModelFolder(), error), end; !error && entry != end;
         entry.increment(error)) {
        if (IsImage(entry->path()) && entry->is_regular_file(error)) {
            if (only) {
                return std::nullopt;
            }
            only = entry->path().filename().string();
        }
    }
    return only;
}

const ShaderScripts& TextureSource::Scripts() const {
    if (scripts_) {
        return *scripts_;
    }
    scripts_.emplace();
    if (!gameFolder_) {
        return *scripts_;
    }
    std::size_t files = 0;
    std::size_t bytes = 0;
    const auto add = [&](const std::optional<std::vector<std::uint8_t>>& text) {
        if (!text || files >= kMostScripts || bytes + text->size() > kAllScriptsCap) {
            return;
        }
        ++files;
        bytes += text->size();
        scripts_->Add(std::string_view(reinterpret_cast<const char*>(text->data()), text->size()));
    };
    if (const auto folder = FindCaseless(*gameFolder_, "scripts")) {
        for (const fs::path& path : FilesEnding(*folder, ".shader")) {
            add(ReadCapped(path, kScriptCap));
        }
    }
    for (auto archive = archives_.rbegin(); archive != archives_.rend(); ++archive) {
        for (const std::string& name : (*archive)->Names()) {
            if (name.starts_with("scripts/") && name.ends_with(".shader") &&
                name.find('/', 8) == std::string::npos) {
                add((*archive)->Read(name, kScriptCap));
            }
        }
    }
    return *scripts_;
}

}  // namespace hux
