#include "platform/pulse_volume.h"

namespace velmo {

namespace {

// Both scales are perceptual, so the mapping is proportional: 0 is silent, 0xFFFF is
// PA_VOLUME_NORM.
pa_volume_t PulseVolume(std::uint32_t channel) {
    return static_cast<pa_volume_t>((std::uint64_t{channel} * PA_VOLUME_NORM + 0x7FFF) / 0xFFFF);
}

}  // namespace

pa_cvolume ChannelVolumes(const pa_cvolume& current, const pa_channel_map& map,
                          std::uint32_t word) {
    const std::uint32_t left = word & 0xFFFF;
    const std::uint32_t right = word >> 16;
    pa_cvolume volume = current;
    if (volume.channels == 1) {
        volume.values[0] = PulseVolume((left + right) / 2);
        return volume;
    }
    for (unsigned i = 0; i < volume.channels && i < map.channels; ++i) {
        if (map.map[i] == PA_CHANNEL_POSITION_FRONT_LEFT) {
            volume.values[i] = PulseVolume(left);
        } else if (map.map[i] == PA_CHANNEL_POSITION_FRONT_RIGHT) {
            volume.values[i] = PulseVolume(right);
        }
    }
    return volume;
}

}  // namespace velmo
