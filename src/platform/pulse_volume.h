// A wave volume word as libpulse channel volumes.
#pragma once

#include <pulse/channelmap.h>
#include <pulse/volume.h>

#include <cstdint>

namespace velmo {

// Front-left takes the low half of the word and front-right the high half; a one-channel stream
// takes their average; every other channel keeps the volume it has.
pa_cvolume ChannelVolumes(const pa_cvolume& current, const pa_channel_map& map, std::uint32_t word);

}  // namespace velmo
