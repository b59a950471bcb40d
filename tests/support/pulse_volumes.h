// Reading a pulseaudio sink's channel volumes back, to check what a wave-out word set.
#pragma once

#include <chrono>
#include <cmath>
#include <cstdint>
#include <map>
#include <regex>
#include <string>
#include <thread>

#include "support/pulse_server.h"

namespace velmo::support {

using Volumes = std::map<std::string, unsigned>;

// A 16-bit wave channel in pulse units: proportional, PA_VOLUME_NORM for 0xFFFF.
inline unsigned Pulse(std::uint32_t channel) {
    return static_cast<unsigned>(std::lround(channel * 65536.0 / 65535.0));
}

inline Volumes Stereo(std::uint32_t word) {
    return {{"front-left", Pulse(word & 0xFFFF)}, {"front-right", Pulse(word >> 16)}};
}

// Each channel's raw volume, from "front-left: 10463 / 16% / ..." in pactl's output.
inline Volumes ReadVolumes(const PulseServer& server, const std::string& sink) {
    const std::string output = server.Pactl({"get-sink-volume", sink}).output;
    static const std::regex channel(R"(([a-z0-9-]+): (\d+) /)");
    Volumes volumes;
    for (std::sregex_iterator it(output.begin(), output.end(), channel), end; it != end; ++it) {
        volumes[(*it)[1]] = static_cast<unsigned>(std::stoul((*it)[2]));
    }
    return volumes;
}

// Polls until the sink shows what is expected or 5 s have passed; returns what it saw last.
inline Volumes AwaitVolumes(const PulseServer& server, const Volumes& expected,
                            const std::string& sink = "@DEFAULT_SINK@") {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    Volumes seen = ReadVolumes(server, sink);
    while (seen != expected && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        seen = ReadVolumes(server, sink);
    }
    return seen;
}

}  // namespace velmo::support
