#include "channel/messages.h"

#include <algorithm>

#include "channel/mailbox_store.h"

namespace velmo {

namespace {

constexpr std::string_view kFile = "File";
constexpr std::string_view kObject = "Object";
constexpr std::string_view kLight = "Light";

std::string ToText(std::int64_t n) {
    return std::to_string(n);
}

}  // namespace

std::string ComposeMessage(std::string_view tag, std::string_view object, std::string_view property,
                           std::string_view value, bool terminated) {
    std::string text;
    text.reserve(tag.size() + object.size() + property.size() + value.size() + 4);
    text.append(tag).append(".").append(object).append(".").append(property).append(":");
    text.append(value);
    if (terminated) {
        text.append(";");
    }
    return text;
}

std::string FileOpenMessage(std::string_view tag, std::string_view path) {
    return ComposeMessage(tag, kFile, "Open", path);
}
std::string WindowFreeMessage(std::string_view tag) {
    return ComposeMessage(tag, "Window", "Free", "", false);
}
std::string PlayMessage(std::string_view tag) {
    return ComposeMessage(tag, kFile, "State", "Play");
}
std::string PauseMessage(std::string_view tag) {
    return ComposeMessage(tag, kFile, "State", "Pause");
}
std::string StopMessage(std::string_view tag) {
    return ComposeMessage(tag, kFile, "State", "Stop");
}
std::string PositionMessage(std::string_view tag, std::int64_t position) {
    return ComposeMessage(tag, kFile, "Position", ToText(position));
}
std::string FieldOfViewMessage(std::string_view tag, std::int32_t fov) {
    return ComposeMessage(tag, "Camera", "FOV", ToText(fov));
}

std::string ObjectColorMessage(std::string_view property, std::uint32_t color) {
    return ComposeMessage(kTag3D, kObject, property, ToText(color));
}
std::string SpecularPowerMessage(int power) {
    return ComposeMessage(kTag3D, kObject, "SpecularPower", ToText(power));
}
std::string SmoothingMessage(int smoothing) {
    return ComposeMessage(kTag3D, kObject, "Smoothing", ToText(smoothing));
}
std::string WireframeMessage(bool checked) {
    return ComposeMessage(kTag3D, kObject, "Wireframe", checked ? "1" : "0");
}
std::string LightResponseMessage(bool checked) {
    return ComposeMessage(kTag3D, kObject, "Light", checked ? "0" : "1");
}

std::string LightColorMessage(std::string_view property, std::uint32_t color) {
    return ComposeMessage(kTag3D, kLight, property, ToText(color));
}
std::string AmbientPowerMessage(int shown) {
    return ComposeMessage(kTag3D, kLight, "Ambient", ToText(shown));
}
std::string LightPowerMessage(int shown) {
    return ComposeMessage(kTag3D, kLight, "Power", ToText(std::int64_t{shown} * 100));
}

std::string TextureMessage(std::string_view property, std::string_view path) {
    return ComposeMessage(kTag3D, kObject, property, path);
}

std::string EffectLoadMessage(std::string_view path) {
    return ComposeMessage(kTag3D, kObject, "Effect", path);
}
std::string EffectResendMessage(std::string_view path) {
    return ComposeMessage(kTag3D, kObject, "Effect", std::string(path) + ",0");
}

std::string LengthReport(std::int32_t length) {
    return ComposeMessage(kTagToolbar, kFile, "Length", ToText(length));
}
std::string PositionReport(std::int32_t position) {
    return ComposeMessage(kTagToolbar, kFile, "Position", ToText(position));
}
std::string StopReport() {
    return ComposeMessage(kTagToolbar, kFile, "State", "Stop");
}
std::string WindowClosedReport() {
    return ComposeMessage(kTagToolbar, kWindowObject, kClosedProperty, "");
}

namespace {

// The reason with every control character (C0, DEL, C1 in UTF-8) as one space: the slot holds
// text, and a NUL in it would make it unreadable to the toolbar.
std::string WithoutControls(std::string_view reason) {
    std::string value;
    value.reserve(reason.size());
    for (std::size_t at = 0; at < reason.size(); ++at) {
        const auto byte = static_cast<unsigned char>(reason[at]);
        const bool c1 = byte == 0xC2 && at + 1 < reason.size() &&
                        (static_cast<unsigned char>(reason[at + 1]) & 0xE0) == 0x80;
        if (byte < 0x20 || byte == 0x7F || c1) {
            value += ' ';
            at += c1 ? 1 : 0;
        } else {
            value += reason[at];
        }
    }
    return value;
}

}  // namespace

std::string FileErrorReport(std::string_view reason) {
    std::string value = WithoutControls(reason);
    std::replace(value.begin(), value.end(), ';', ',');
    const std::size_t framing = ComposeMessage(kTagToolbar, kFile, kFileErrorProperty, "").size();
    if (framing + value.size() > MailboxStore::kMaxTextBytes) {
        constexpr std::string_view kCut = "\u2026";
        std::size_t keep = MailboxStore::kMaxTextBytes - framing - kCut.size();
        // Never inside a character: back over UTF-8 continuation bytes.
        while (keep > 0 && (static_cast<unsigned char>(value[keep]) & 0xC0) == 0x80) {
            --keep;
        }
        value.resize(keep);
        value += kCut;
    }
    return ComposeMessage(kTagToolbar, kFile, kFileErrorProperty, value);
}

}  // namespace velmo
