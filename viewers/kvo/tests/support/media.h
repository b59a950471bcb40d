// Test support: small media files made on the spot.
#pragma once

#include <chrono>
#include <filesystem>

namespace kvo::testing {

// A mono 16-bit PCM WAV of a 440 Hz sine lasting the given time.
void WriteSineWav(const std::filesystem::path& file, std::chrono::milliseconds duration);

// A 160x120 test picture at 10 frames a second with a sine tone, made by ffmpeg; false when
// ffmpeg fails.
bool MakeClip(const std::filesystem::path& file, int seconds);

}  // namespace kvo::testing
