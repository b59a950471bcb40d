// The first wave output device's volume, set from a 32-bit word (low 16 bits left, high right).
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

// The platform's wave output: waveOutSetVolume on Windows, the default sink through libpulse
// elsewhere.
std::unique_ptr<WaveOut> CreateSystemWaveOut();

}  // namespace velmo
