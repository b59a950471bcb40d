// A private folder for one run: the slot's config folder, the module's working folder, media.
#pragma once

#include <filesystem>

namespace velmo::conform {

class ScratchFolder {
  public:
    // Throws std::runtime_error when no folder can be made.
    ScratchFolder();
    ~ScratchFolder();
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    std::filesystem::path Config() const { return root_ / "config"; }
    std::filesystem::path Modules() const { return root_ / "modules"; }
    std::filesystem::path Media() const { return root_ / "media"; }
    std::filesystem::path ModuleLog() const { return root_ / "module.log"; }

  private:
    std::filesystem::path root_;
};

}  // namespace velmo::conform
