// The toolkit's named colours as 0x00BBGGRR values (red in the low byte), and their QColor.
#pragma once

#include <QColor>
#include <cstdint>

namespace velmo {

using ColorValue = std::uint32_t;

inline constexpr ColorValue clBlack = 0x000000;
inline constexpr ColorValue clWhite = 0xFFFFFF;
inline constexpr ColorValue clLime = 0x00FF00;
inline constexpr ColorValue clYellow = 0x00FFFF;
inline constexpr ColorValue clRed = 0x0000FF;
inline constexpr ColorValue clOlive = 0x008080;
inline constexpr ColorValue clGreen = 0x008000;
inline constexpr ColorValue clGray = 0x808080;
inline constexpr ColorValue clNavy = 0x800000;

inline QColor ToQColor(ColorValue value) {
    return QColor(int(value & 0xFF), int((value >> 8) & 0xFF), int((value >> 16) & 0xFF));
}

inline ColorValue FromQColor(const QColor& color) {
    const QColor rgb = color.toRgb();
    return ColorValue(rgb.red()) | ColorValue(rgb.green()) << 8 | ColorValue(rgb.blue()) << 16;
}

}  // namespace velmo
