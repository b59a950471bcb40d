// The stream property that marks a module's sound as Velmo's, so that the volume controls only
// the streams of modules the toolbar started.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace velmo {

// Every playback stream of a started module carries this property; its value is kStreamMarkValue.
inline constexpr std::string_view kStreamMarkKey = "velmo.module";
inline constexpr std::string_view kStreamMarkValue = "1";

// The key under which the sound server's stream restore keeps our streams' volume: without it a
// volume set on a module's stream would be saved for every stream of the same player program or
// media role, and come back on the user's other programs.
inline constexpr std::string_view kStreamRestoreProperty = "module-stream-restore.id=velmo.module";

// The environment a module starts with: the given one ("NAME=value" entries) with the mark added
// to the stream properties that libpulse (PULSE_PROP) and PipeWire's own clients
// (PIPEWIRE_PROPS) read, keeping whatever properties the user already set there.
std::vector<std::string> MarkedEnvironment(const char* const* environment);

// One property list with the mark added: "key=value" pairs, optionally inside braces.
std::string WithStreamMark(std::string_view properties);

}  // namespace velmo
