#include "win_test_support.h"

#include <windows.h>

#include <fstream>
#include <iterator>
#include <thread>

namespace velmo::test {

std::string Utf8(const std::filesystem::path& path) {
    const std::u8string text = path.u8string();
    return {text.begin(), text.end()};
}

std::filesystem::path PathFromUtf8(std::string_view text) {
    return std::u8string(text.begin(), text.end());
}

std::filesystem::path ProgramFolder() {
    std::wstring program(MAX_PATH, L'\0');
    DWORD length = 0;
    while ((length = GetModuleFileNameW(nullptr, program.data(),
                                        static_cast<DWORD>(program.size()))) == program.size()) {
        program.resize(program.size() * 2);
    }
    program.resize(length);
    return std::filesystem::path(program).parent_path();
}

ScratchFolder::ScratchFolder() {
    static int made = 0;
    path_ = std::filesystem::temp_directory_path() /
            ("velmo-" + std::to_string(GetCurrentProcessId()) + "-" + std::to_string(++made));
    std::filesystem::create_directories(path_);
}

ScratchFolder::~ScratchFolder() {
    // A probe that has just written its marker may still hold its executable for a moment.
    for (int attempt = 0; attempt < 50; ++attempt) {
        std::error_code error;
        std::filesystem::remove_all(path_, error);
        if (!error) {
            return;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
}

CurrentDirectoryScope::CurrentDirectoryScope(const std::filesystem::path& folder)
    : previous_(std::filesystem::current_path()) {
    std::filesystem::current_path(folder);
}

CurrentDirectoryScope::~CurrentDirectoryScope() {
    std::error_code error;
    std::filesystem::current_path(previous_, error);
}

std::optional<std::string> WaitForFile(const std::filesystem::path& file,
                                       std::chrono::milliseconds bound) {
    // Under Wine a file can show before its text does: wait for both.
    const auto deadline = std::chrono::steady_clock::now() + bound;
    for (;;) {
        if (std::filesystem::exists(file)) {
            std::ifstream in(file, std::ios::binary);
            std::string text(std::istreambuf_iterator<char>(in), {});
            if (!text.empty()) {
                return text;
            }
        }
        if (std::chrono::steady_clock::now() > deadline) {
            return std::nullopt;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
}

}  // namespace velmo::test
