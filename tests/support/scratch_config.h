// A private config folder for one test: the slot lives below it, and it goes with the test.
#pragma once

#include <stdlib.h>

#include <filesystem>
#include <string>

namespace velmo::test {

class ScratchConfig {
  public:
    ScratchConfig() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "velmo-config-XXXXXX").string();
        if (::mkdtemp(pattern.data()) != nullptr) {
            root_ = pattern;
        }
        ::setenv("XDG_CONFIG_HOME", root_.c_str(), 1);
    }
    ~ScratchConfig() {
        std::error_code ignored;
        std::filesystem::remove_all(root_, ignored);
    }
    ScratchConfig(const ScratchConfig&) = delete;
    ScratchConfig& operator=(const ScratchConfig&) = delete;

    const std::filesystem::path& Root() const { return root_; }
    std::filesystem::path Section() const { return root_ / "Ulvo" / "Velmo"; }
    std::filesystem::path Slot() const { return Section() / "coma"; }

  private:
    std::filesystem::path root_;
};

}  // namespace velmo::test
