// A stand-in module: leaves <its own name>.marker beside itself, holding its working directory.
// Copies of it under different names tell which of them a start really ran.
#include <windows.h>

#include <filesystem>
#include <fstream>
#include <string>

int main() {
    std::wstring program(32768, L'\0');
    program.resize(GetModuleFileNameW(nullptr, program.data(), static_cast<DWORD>(program.size())));
    const std::filesystem::path self(program);
    const std::filesystem::path marker = self.parent_path() / (self.stem().wstring() + L".marker");
    const std::filesystem::path partial = marker.wstring() + L".partial";

    const std::u8string folder = std::filesystem::current_path().u8string();
    {
        std::ofstream out(partial, std::ios::binary);
        out.write(reinterpret_cast<const char*>(folder.data()),
                  static_cast<std::streamsize>(folder.size()));
    }
    // Renamed into place whole, so a waiting test never reads half a marker.
    std::filesystem::rename(partial, marker);
    return 0;
}
