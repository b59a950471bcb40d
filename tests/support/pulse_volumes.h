// Reading a pulseaudio stream's channel volumes back, to check what a wave-out word set.
#pragma once

#include <chrono>
#include <cmath>
#include <cstdint>
#include <map>
#include <regex>
#include <sstream>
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

// Each channel's raw volume of the sink input whose media.name is stream, from
// "Volume: front-left: 10463 / 16% / ..." in pactl's listing; empty while there is none.
inline Volumes ReadStreamVolumes(const PulseServer& server, const std::string& stream) {
    std::istringstream listing(server.Pactl({"list", "sink-inputs"}).output);
    static const std::regex channel(R"(([a-z0-9-]+): (\d+) /)");
    const std::string nameLine = "media.name = \"" + stream + "\"";
    std::string line;
    Volumes volumes;
    Volumes current;
    while (std::getline(listing, line)) {
        if (line.starts_with("Sink Input #")) {
            current.clear();
        } else if (line.find("Volume: ") != std::string::npos && current.empty()) {
            for (std::sregex_iterator it(line.begin(), line.end(), channel), end; it != end; ++it) {
                current[(*it)[1]] = static_cast<unsigned>(std::stoul((*it)[2]));
            }
        } else if (line.find(nameLine) != std::string::npos) {
            volumes = current;
        }
    }
    return volumes;
}

// Polls until the stream shows what is expected or 5 s have passed; returns what it saw last.
inline Volumes AwaitStreamVolumes(const PulseServer& server, const std::string& stream,
                                  const Volumes& expected) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    Volumes seen = ReadStreamVolumes(server, stream);
    while (seen != expected && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        seen = ReadStreamVolumes(server, stream);
    }
    return seen;
}

}  // namespace velmo::support
