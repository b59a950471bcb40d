// Test support: small media files made on the spot.
#pragma once

#include <chrono>
#include <filesystem>

namespace kvo::testing {

// A mono 16-bit PCM WAV of a 440 Hz sine lasting the given time.
void WriteSineWav(const std::filesystem::path& file, std::chrono::milliseconds duration);

enum class ClipSound { kTone, kNone };

// A file of the kind its extension names, made by ffmpeg: a 160x120 test picture at 25 frames a
// second with a sine tone (unless told kNone) for the video kinds, the tone alone for the audio
// kinds. False when ffmpeg fails.
bool MakeClip(const std::filesystem::path& file, int seconds, ClipSound sound = ClipSound::kTone);

// An audio file of the kind its extension names (".mp3", ".flac") holding a sine tone and a
// 64x64 cover picture, as songs carry their album's art. False when ffmpeg fails.
bool MakeSongWithCover(const std::filesystem::path& file, int seconds);

// A format 0 MIDI song at 120 beats a minute: a program change, then one note a beat for the
// given number of beats (half a second each).
void WriteMidiSong(const std::filesystem::path& file, int beats);

}  // namespace kvo::testing
