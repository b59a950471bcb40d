// Wave-out volume through libpulse: filled in with the toolbar window.
#include "platform/wave_out.h"

namespace velmo {

namespace {

class PulseWaveOut final : public WaveOut {
  public:
    void SetVolume(std::uint32_t) override {}
};

}  // namespace

std::unique_ptr<WaveOut> CreateSystemWaveOut() {
    return std::make_unique<PulseWaveOut>();
}

}  // namespace velmo
