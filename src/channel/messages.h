// Builders for every message of the mailbox catalogue: tag.object.property:value;
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace velmo {

inline constexpr std::string_view kTagToolbar = "Tbx";
inline constexpr std::string_view kTagPlayer = "Kvo";
inline constexpr std::string_view kTag3D = "Zyn";
inline constexpr std::string_view kTagImage = "Lur";

// tag "." object "." property ":" value, closed by ";" unless open-ended.
std::string ComposeMessage(std::string_view tag, std::string_view object, std::string_view property,
                           std::string_view value, bool terminated = true);

// Toolbar to the current module.
std::string FileOpenMessage(std::string_view tag, std::string_view path);
std::string WindowFreeMessage(std::string_view tag);  // no closing ";"
std::string PlayMessage(std::string_view tag);
std::string PauseMessage(std::string_view tag);
std::string StopMessage(std::string_view tag);
std::string PositionMessage(std::string_view tag, std::int64_t position);
std::string FieldOfViewMessage(std::string_view tag, std::int32_t fov);

// Material dialog; property is "Diffuse", "Ambience", "Specular" or "Emissive".
std::string ObjectColorMessage(std::string_view property, std::uint32_t color);
std::string SpecularPowerMessage(int power);
std::string SmoothingMessage(int smoothing);
std::string WireframeMessage(bool checked);
std::string LightResponseMessage(bool checked);  // checked sends 0, unchecked 1

// Environment dialog; property is "AmbientColor" or "Color".
std::string LightColorMessage(std::string_view property, std::uint32_t color);
std::string AmbientPowerMessage(int shown);
std::string LightPowerMessage(int shown);  // sent times 100

// Texture dialog; property is "Texture", "LightMap", "BlendMap", "DetailMap" or "SphereMap".
std::string TextureMessage(std::string_view property, std::string_view path);

// Effects dialog: a loaded file, and a list entry sent again (with ",0").
std::string EffectLoadMessage(std::string_view path);
std::string EffectResendMessage(std::string_view path);

// Module reports to the toolbar.
std::string LengthReport(std::int32_t length);
std::string PositionReport(std::int32_t position);
std::string StopReport();
// The user closed the module's window: playback stopped there, and stays stopped.
std::string WindowClosedReport();
inline constexpr std::string_view kWindowObject = "Window";
inline constexpr std::string_view kClosedProperty = "Closed";
// A file the module cannot open or show; a ";" in the reason would end the value, so it is
// written as ",", and a control character (a NUL, a line break) as a space. A reason too long
// for the slot is cut, ending in "\u2026".
std::string FileErrorReport(std::string_view reason);
inline constexpr std::string_view kFileErrorProperty = "Error";

}  // namespace velmo
