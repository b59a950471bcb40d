#include "Tbx/path_bytes.h"

#include <optional>

namespace velmo {

namespace {

constexpr char16_t kEscapedByte = 0xDC00;

// The code point of the UTF-8 sequence at the start of bytes, and its length; none when the
// bytes there are no character (cut short, overlong, a surrogate, past U+10FFFF).
std::optional<std::pair<char32_t, std::size_t>> CharacterAt(std::string_view bytes) {
    const auto lead = static_cast<unsigned char>(bytes.front());
    std::size_t length = 0;
    char32_t code = 0;
    char32_t least = 0;
    if (lead < 0x80) {
        return std::pair{char32_t{lead}, std::size_t{1}};
    } else if ((lead & 0xE0) == 0xC0) {
        length = 2, code = lead & 0x1F, least = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3, code = lead & 0x0F, least = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4, code = lead & 0x07, least = 0x10000;
    } else {
        return std::nullopt;
    }
    if (bytes.size() < length) {
        return std::nullopt;
    }
    for (std::size_t i = 1; i < length; ++i) {
        const auto next = static_cast<unsigned char>(bytes[i]);
        if ((next & 0xC0) != 0x80) {
            return std::nullopt;
        }
        code = (code << 6) | (next & 0x3F);
    }
    if (code < least || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) {
        return std::nullopt;
    }
    return std::pair{code, length};
}

}  // namespace

QString PathFromBytes(std::string_view bytes) {
    QString path;
    while (!bytes.empty()) {
        if (const auto character = CharacterAt(bytes)) {
            path += QString::fromUcs4(&character->first, 1);
            bytes.remove_prefix(character->second);
        } else {
            path += QChar(kEscapedByte + static_cast<unsigned char>(bytes.front()));
            bytes.remove_prefix(1);
        }
    }
    return path;
}

std::string BytesOfPath(const QString& path) {
    std::string bytes;
    qsizetype start = 0;
    for (qsizetype i = 0; i <= path.size(); ++i) {
        const bool escaped = i < path.size() && path[i].unicode() >= kEscapedByte + 0x80 &&
                             path[i].unicode() <= kEscapedByte + 0xFF &&
                             (i == 0 || !path[i - 1].isHighSurrogate());
        if (escaped || i == path.size()) {
            bytes += QStringView(path).sliced(start, i - start).toUtf8().toStdString();
            start = i + 1;
        }
        if (escaped) {
            bytes += static_cast<char>(path[i].unicode() - kEscapedByte);
        }
    }
    return bytes;
}

std::filesystem::path SystemPath(const QString& path) {
#ifdef Q_OS_WIN
    return std::filesystem::path(path.toStdWString());
#else
    return std::filesystem::path(BytesOfPath(path));
#endif
}

}  // namespace velmo
