// Test support: a private folder whose name holds spaces, colons, dots and Cyrillic letters.
#pragma once

#include <filesystem>

namespace kvo::testing {

// Created in the system's temporary folder; removed with all it holds.
class TempFolder {
  public:
    TempFolder();
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }

  private:
    std::filesystem::path path_;
};

}  // namespace kvo::testing
