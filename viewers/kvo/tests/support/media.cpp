#include "support/media.h"

#include <cmath>
#include <cstdint>
#include <fstream>
#include <numbers>
#include <string>
#include <vector>

#include "support/process.h"

namespace kvo::testing {

namespace {

constexpr std::uint32_t kSampleRate = 8000;

void PutLittleEndian(std::ofstream& out, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) {
        out.put(static_cast<char>((value >> (8 * i)) & 0xFF));
    }
}

}  // namespace

void WriteSineWav(const std::filesystem::path& file, std::chrono::milliseconds duration) {
    const auto samples = static_cast<std::uint32_t>(kSampleRate * duration.count() / 1000);
    const std::uint32_t data_bytes = samples * 2;
    std::ofstream out(file, std::ios::binary);
    out.write("RIFF", 4);
    PutLittleEndian(out, 36 + data_bytes, 4);
    out.write("WAVEfmt ", 8);
    PutLittleEndian(out, 16, 4);               // format chunk size
    PutLittleEndian(out, 1, 2);                // PCM
    PutLittleEndian(out, 1, 2);                // mono
    PutLittleEndian(out, kSampleRate, 4);      // frames per second
    PutLittleEndian(out, kSampleRate * 2, 4);  // bytes per second
    PutLittleEndian(out, 2, 2);                // bytes per frame
    PutLittleEndian(out, 16, 2);               // bits per sample
    out.write("data", 4);
    PutLittleEndian(out, data_bytes, 4);
    for (std::uint32_t i = 0; i < samples; ++i) {
        const double phase = 2 * std::numbers::pi * 440 * i / kSampleRate;
        const auto sample = static_cast<std::int16_t>(std::lround(8000 * std::sin(phase)));
        PutLittleEndian(out, static_cast<std::uint16_t>(sample), 2);
    }
}

bool MakeClip(const std::filesystem::path& file, int seconds) {
    const std::string length = std::to_string(seconds);
    return RunProgram({"/usr/bin/ffmpeg", "-nostdin", "-loglevel", "error", "-y", "-f", "lavfi",
                       "-i", "testsrc=duration=" + length + ":size=160x120:rate=10", "-f", "lavfi",
                       "-i", "sine=duration=" + length, "-shortest", file.string()}) == 0;
}

}  // namespace kvo::testing
