// Wave-out volume on Windows: waveOutSetVolume on the first device.
// windows.h first: the headers of its family build on it.
#include <windows.h>

#include <mmsystem.h>

#include "platform/wave_out.h"

namespace velmo {

namespace {

class SystemWaveOut final : public WaveOut {
  public:
    void SetVolume(std::uint32_t word) override {
        // A device identifier stands in for the handle: 0 is the first wave output device.
        // Without one the call fails harmlessly, and a missing device is no error here.
        waveOutSetVolume(reinterpret_cast<HWAVEOUT>(0), word);
    }
};

}  // namespace

std::unique_ptr<WaveOut> CreateSystemWaveOut() {
    return std::make_unique<SystemWaveOut>();
}

}  // namespace velmo
