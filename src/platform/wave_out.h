// The wave output volume, set from a 32-bit word (low 16 bits left, high right).
#pragma once

#include <cstdint>
#include <memory>

namespace velmo {

class WaveOut {
  public:
    virtual ~WaveOut() = default;
    // Fire and forget: never blocks and reports nothing; without a device it has no effect.
    virtual void SetVolume(std::uint32_t word) = 0;
};

// The platform's wave output: waveOutSetVolume on Windows; elsewhere, through libpulse, the
// volume of the sound streams of the modules the toolbar started (platform/stream_mark.h),
// reaching streams that appear later too, and nothing before the first word.
std::unique_ptr<WaveOut> CreateSystemWaveOut();

}  // namespace velmo
