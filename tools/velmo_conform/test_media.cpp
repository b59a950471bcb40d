#include "test_media.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <cstdint>
#include <fstream>
#include <numbers>
#include <vector>

#include "channel/messages.h"
#include "platform/process_spawn.h"

namespace velmo::conform {

namespace {

constexpr int kWavSeconds = 3;
constexpr int kClipSeconds = 12;
constexpr int kSampleRate = 8000;
constexpr const char* kFfmpeg = "/usr/bin/ffmpeg";

void PutLittleEndian(std::ofstream& out, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) {
        out.put(static_cast<char>((value >> (8 * i)) & 0xFF));
    }
}

// A test picture with a tone, from ffmpeg's own sources; false when ffmpeg is missing or fails.
bool MakeClip(const std::filesystem::path& path, int seconds) {
    if (::access(kFfmpeg, X_OK) != 0) {
        return false;
    }
    const std::string length = std::to_string(seconds);
    SpawnSettings ffmpeg;
    ffmpeg.arguments = {kFfmpeg,
                        "-nostdin",
                        "-loglevel",
                        "error",
                        "-y",
                        "-f",
                        "lavfi",
                        "-i",
                        "testsrc=duration=" + length + ":size=160x120:rate=10",
                        "-f",
                        "lavfi",
                        "-i",
                        "sine=frequency=440:duration=" + length,
                        "-c:v",
                        "mpeg4",
                        "-c:a",
                        "pcm_s16le",
                        path.string()};
    ffmpeg.output = ChildStream::Null();
    ffmpeg.error = ChildStream::Null();
    ffmpeg.closeOthers = false;
    const Spawned child = SpawnProcess(ffmpeg);
    int status = 0;
    return child.failure == 0 && ::waitpid(child.pid, &status, 0) == child.pid &&
           WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

}  // namespace

void WriteToneWav(const std::filesystem::path& path, int seconds) {
    const std::uint32_t samples = static_cast<std::uint32_t>(kSampleRate * seconds);
    const std::uint32_t dataBytes = samples * 2;
    std::ofstream out(path, std::ios::binary);
    out << "RIFF";
    PutLittleEndian(out, 36 + dataBytes, 4);
    out << "WAVEfmt ";
    PutLittleEndian(out, 16, 4);           // format chunk size
    PutLittleEndian(out, 1, 2);            // PCM
    PutLittleEndian(out, 1, 2);            // mono
    PutLittleEndian(out, kSampleRate, 4);  // samples per second
    PutLittleEndian(out, kSampleRate * 2, 4);
    PutLittleEndian(out, 2, 2);   // bytes per frame
    PutLittleEndian(out, 16, 2);  // bits per sample
    out << "data";
    PutLittleEndian(out, dataBytes, 4);
    for (std::uint32_t i = 0; i < samples; ++i) {
        const double wave = std::sin(2 * std::numbers::pi * 440.0 * i / kSampleRate);
        PutLittleEndian(out, static_cast<std::uint16_t>(static_cast<std::int16_t>(wave * 8000)), 2);
    }
}

void WriteCubeModel(const std::filesystem::path& path) {
    std::ofstream(path) << R"(xof 0303txt 0032
Mesh Cube {
 8;
 -1.0;-1.0;-1.0;, 1.0;-1.0;-1.0;, 1.0;1.0;-1.0;, -1.0;1.0;-1.0;,
 -1.0;-1.0;1.0;, 1.0;-1.0;1.0;, 1.0;1.0;1.0;, -1.0;1.0;1.0;;
 12;
 3;0,2,1;, 3;0,3,2;, 3;4,5,6;, 3;4,6,7;,
 3;0,1,5;, 3;0,5,4;, 3;2,3,7;, 3;2,7,6;,
 3;1,2,6;, 3;1,6,5;, 3;0,4,7;, 3;0,7,3;;
 MeshMaterialList {
  1;
  12;
  0,0,0,0,0,0,0,0,0,0,0,0;;
  Material {
   0.8;0.8;0.8;1.0;;
   20.0;
   1.0;1.0;1.0;;
   0.0;0.0;0.0;;
  }
 }
}
)";
}

void WriteSmallBitmap(const std::filesystem::path& path) {
    constexpr std::uint32_t kRowBytes = 8;  // two pixels of 3 bytes, padded to 4
    constexpr std::uint32_t kPixelBytes = kRowBytes * 2;
    std::ofstream out(path, std::ios::binary);
    out << "BM";
    PutLittleEndian(out, 54 + kPixelBytes, 4);
    PutLittleEndian(out, 0, 4);
    PutLittleEndian(out, 54, 4);  // pixels start after the two headers
    PutLittleEndian(out, 40, 4);
    PutLittleEndian(out, 2, 4);  // width
    PutLittleEndian(out, 2, 4);  // height
    PutLittleEndian(out, 1, 2);
    PutLittleEndian(out, 24, 2);
    PutLittleEndian(out, 0, 4);  // no compression
    PutLittleEndian(out, kPixelBytes, 4);
    PutLittleEndian(out, 2835, 4);  // 72 dpi across
    PutLittleEndian(out, 2835, 4);  // and down
    PutLittleEndian(out, 0, 4);     // no palette
    PutLittleEndian(out, 0, 4);
    const std::uint32_t pixels[] = {0x0000FF, 0x00FF00, 0xFF0000, 0xFFFFFF};
    for (int row = 0; row < 2; ++row) {
        PutLittleEndian(out, pixels[row * 2], 3);
        PutLittleEndian(out, pixels[row * 2 + 1], 3);
        PutLittleEndian(out, 0, 2);
    }
}

void WriteEffect(const std::filesystem::path& path) {
    std::ofstream(path) << R"(float4x4 WorldViewProj;
float4 Tint = {1.0, 0.5, 0.5, 1.0};
float4 Shade(float4 position : POSITION) : COLOR { return Tint; }
technique Tinted { pass P0 { PixelShader = compile ps_2_0 Shade(); } }
)";
}

TestMedia MakeTestMedia(const std::string& tag, const std::filesystem::path& folder) {
    TestMedia media;
    media.image = (folder / "layer.bmp").string();
    media.effect = (folder / "tint.fx").string();
    WriteSmallBitmap(media.image);
    WriteEffect(media.effect);
    if (tag == kTag3D) {
        const auto model = folder / "cube.x";
        WriteCubeModel(model);
        media.opened.push_back(model.string());
        return media;
    }
    const auto wav = folder / "tone.wav";
    WriteToneWav(wav, kWavSeconds);
    media.opened.push_back(wav.string());
    const auto clip = folder / "clip.avi";
    if (MakeClip(clip, kClipSeconds)) {
        media.opened.push_back(clip.string());
    } else {
        // Without a clip the playback checks need a longer sound.
        const auto longer = folder / "long-tone.wav";
        WriteToneWav(longer, kClipSeconds);
        media.opened.push_back(longer.string());
    }
    return media;
}

}  // namespace velmo::conform
