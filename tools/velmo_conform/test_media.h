// The files the kit opens and sends when it is given none: made in the scratch folder.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace velmo::conform {

struct TestMedia {
    // Opened in this order; the playback checks run on the last one.
    std::vector<std::string> opened;
    std::string image;   // for the texture commands
    std::string effect;  // for the effect commands
};

// Media for the tag in folder: a WAV and, with ffmpeg, a clip (Kvo), or a model (Zyn).
TestMedia MakeTestMedia(const std::string& tag, const std::filesystem::path& folder);

// A mono 16-bit sine tone.
void WriteToneWav(const std::filesystem::path& path, int seconds);
// A cube in the text form of the .x format.
void WriteCubeModel(const std::filesystem::path& path);
// A 2x2 24-bit BMP.
void WriteSmallBitmap(const std::filesystem::path& path);
// A one-technique effect file.
void WriteEffect(const std::filesystem::path& path);

}  // namespace velmo::conform
