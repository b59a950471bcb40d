#include "support/media.h"

#include <cmath>
#include <cstdint>
#include <fstream>
#include <initializer_list>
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

void PutBigEndian(std::ofstream& out, std::uint32_t value, int bytes) {
    for (int i = bytes - 1; i >= 0; --i) {
        out.put(static_cast<char>((value >> (8 * i)) & 0xFF));
    }
}

std::vector<std::string> FfmpegCommand() {
    return {"/usr/bin/ffmpeg", "-nostdin", "-loglevel", "error", "-y"};
}

// One of ffmpeg's generated inputs.
void AddSource(std::vector<std::string>& command, const std::string& source) {
    command.insert(command.end(), {"-f", "lavfi", "-i", source});
}

}  // namespace

void WriteSineWav(const std::filesystem::path& file, std::chrono::milliseconds duration) {
    const auto samples = static_cast<std::uint32_t>(kSampleRate * duration.count() / 1000);
    const std::uint32_t dataBytes = samples * 2;
    std::ofstream out(file, std::ios::binary);
    out.write("RIFF", 4);
    PutLittleEndian(out, 36 + dataBytes, 4);
    out.write("WAVEfmt ", 8);
    PutLittleEndian(out, 16, 4);               // format chunk size
    PutLittleEndian(out, 1, 2);                // PCM
    PutLittleEndian(out, 1, 2);                // mono
    PutLittleEndian(out, kSampleRate, 4);      // frames per second
    PutLittleEndian(out, kSampleRate * 2, 4);  // bytes per second
    PutLittleEndian(out, 2, 2);                // bytes per frame
    PutLittleEndian(out, 16, 2);               // bits per sample
    out.write("data", 4);
    PutLittleEndian(out, dataBytes, 4);
    for (std::uint32_t i = 0; i < samples; ++i) {
        const double phase = 2 * std::numbers::pi * 440 * i / kSampleRate;
        const auto sample = static_cast<std::int16_t>(std::lround(8000 * std::sin(phase)));
        PutLittleEndian(out, static_cast<std::uint16_t>(sample), 2);
    }
}

bool MakeClip(const std::filesystem::path& file, int seconds, ClipSound sound) {
    const std::string length = std::to_string(seconds);
    const std::string extension = file.extension().string();
    auto command = FfmpegCommand();
    if (extension == ".avi" || extension == ".wmv" || extension == ".mpg" || extension == ".mpeg") {
        AddSource(command, "testsrc=duration=" + length + ":size=160x120:rate=25");
    }
    if (sound == ClipSound::kTone) {
        AddSource(command, "sine=duration=" + length);
        command.push_back("-shortest");
    }
    // Names that ffmpeg does not know by their extension.
    if (extension == ".wave") {
        command.insert(command.end(), {"-f", "wav"});
    } else if (extension == ".mpeg") {
        command.insert(command.end(), {"-f", "mpeg"});
    }
    command.push_back(file.string());
    return RunProgram(command) == 0;
}

bool MakeSongWithCover(const std::filesystem::path& file, int seconds) {
    auto command = FfmpegCommand();
    AddSource(command, "sine=duration=" + std::to_string(seconds));
    // One frame of colour, kept as the file's attached picture.
    AddSource(command, "color=c=red:s=64x64:d=0.04");
    command.insert(command.end(), {"-map", "0:a", "-map", "1:v", "-c:v", "mjpeg", "-disposition:v",
                                   "attached_pic", file.string()});
    return RunProgram(command) == 0;
}

void WriteMidiSong(const std::filesystem::path& file, int beats) {
    constexpr std::uint32_t kTicksPerBeat = 480;
    std::string track;
    const auto event = [&track](std::uint32_t delta, std::initializer_list<std::uint8_t> bytes) {
        // A variable-length delta: seven bits a byte, the high bit on all but the last.
        std::string quantity(1, static_cast<char>(delta & 0x7F));
        for (delta >>= 7; delta > 0; delta >>= 7) {
            quantity.insert(quantity.begin(), static_cast<char>(0x80 | (delta & 0x7F)));
        }
        track += quantity;
        for (const std::uint8_t byte : bytes) {
            track += static_cast<char>(byte);
        }
    };
    event(0, {0xFF, 0x51, 0x03, 0x07, 0xA1, 0x20});  // 500000 microseconds a beat
    event(0, {0xC0, 0x00});                          // a piano
    for (int beat = 0; beat < beats; ++beat) {
        const auto key = static_cast<std::uint8_t>(60 + (beat * 4) % 24);
        event(0, {0x90, key, 100});
        event(kTicksPerBeat, {0x80, key, 0});
    }
    event(0, {0xFF, 0x2F, 0x00});
    std::ofstream out(file, std::ios::binary);
    out.write("MThd", 4);
    PutBigEndian(out, 6, 4);
    PutBigEndian(out, 0, 2);  // format 0
    PutBigEndian(out, 1, 2);  // one track
    PutBigEndian(out, kTicksPerBeat, 2);
    out.write("MTrk", 4);
    PutBigEndian(out, static_cast<std::uint32_t>(track.size()), 4);
    out << track;
}

}  // namespace kvo::testing
