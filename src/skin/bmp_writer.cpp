#include "skin/bmp_writer.h"

#include <QFile>

#include <cstdint>

namespace velmo::skin {

namespace {

constexpr int kFileHeaderSize = 14;
constexpr int kInfoHeaderSize = 40;
constexpr int kPixelsPerMetre = 2834;  // 72 dots per inch

void AppendU16(QByteArray& out, std::uint16_t value) {
    out.append(static_cast<char>(value & 0xFF));
    out.append(static_cast<char>(value >> 8));
}

void AppendU32(QByteArray& out, std::uint32_t value) {
    for (int shift = 0; shift < 32; shift += 8) {
        out.append(static_cast<char>((value >> shift) & 0xFF));
    }
}

}  // namespace

QByteArray EncodeBmp24(const QImage& image) {
    const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
    const auto width = static_cast<std::uint32_t>(rgb.width());
    const auto height = static_cast<std::uint32_t>(rgb.height());
    const std::uint32_t rowSize = (width * 3 + 3) & ~3U;
    const std::uint32_t pixelBytes = rowSize * height;
    const std::uint32_t offset = kFileHeaderSize + kInfoHeaderSize;

    QByteArray out;
    out.reserve(static_cast<qsizetype>(offset + pixelBytes));
    out.append("BM");
    AppendU32(out, offset + pixelBytes);
    AppendU16(out, 0);
    AppendU16(out, 0);
    AppendU32(out, offset);

    AppendU32(out, kInfoHeaderSize);
    AppendU32(out, width);
    AppendU32(out, height);  // positive: rows run bottom-up
    AppendU16(out, 1);       // planes
    AppendU16(out, 24);      // bits per pixel
    AppendU32(out, 0);       // no compression
    AppendU32(out, pixelBytes);
    AppendU32(out, kPixelsPerMetre);
    AppendU32(out, kPixelsPerMetre);
    AppendU32(out, 0);  // no palette
    AppendU32(out, 0);

    for (int y = rgb.height() - 1; y >= 0; --y) {
        const auto* row = reinterpret_cast<const QRgb*>(rgb.constScanLine(y));
        for (int x = 0; x < rgb.width(); ++x) {
            out.append(static_cast<char>(qBlue(row[x])));
            out.append(static_cast<char>(qGreen(row[x])));
            out.append(static_cast<char>(qRed(row[x])));
        }
        for (std::uint32_t pad = width * 3; pad < rowSize; ++pad) {
            out.append('\0');
        }
    }
    return out;
}

bool WriteBmp24(const QImage& image, const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        return false;
    }
    const QByteArray bytes = EncodeBmp24(image);
    return file.write(bytes) == bytes.size() && file.flush();
}

}  // namespace velmo::skin
