// Shared pieces of the Windows tests: UTF-8 paths, scratch folders, waiting for a file.
#pragma once

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace velmo::test {

// std::filesystem speaks UTF-16 on Windows; the system under test speaks UTF-8.
std::string Utf8(const std::filesystem::path& path);
std::filesystem::path PathFromUtf8(std::string_view text);

// The folder of the running test program, where the probes are built beside it.
std::filesystem::path ProgramFolder();

// A fresh folder under the temporary directory, removed with its content when it goes.
class ScratchFolder {
  public:
    ScratchFolder();
    ~ScratchFolder();
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }

  private:
    std::filesystem::path path_;
};

// Makes folder the process's current directory and restores the previous one when it goes.
class CurrentDirectoryScope {
  public:
    explicit CurrentDirectoryScope(const std::filesystem::path& folder);
    ~CurrentDirectoryScope();
    CurrentDirectoryScope(const CurrentDirectoryScope&) = delete;
    CurrentDirectoryScope& operator=(const CurrentDirectoryScope&) = delete;

  private:
    std::filesystem::path previous_;
};

// The file's content once it exists, or nothing when it has not appeared within the bound.
std::optional<std::string> WaitForFile(const std::filesystem::path& file,
                                       std::chrono::milliseconds bound = std::chrono::seconds(30));

}  // namespace velmo::test
