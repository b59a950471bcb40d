// File paths as the system names them: text decoded as text, any other byte carried whole and
// given back as it came.
#include <gtest/gtest.h>

#include "Tbx/path_bytes.h"

namespace velmo {
namespace {

TEST(PathBytes, GivesBackTheBytesItTook) {
    const struct {
        const char* name;
        std::string bytes;
        bool text;
    } cases[] = {
        {"ascii", "/m/a b.mp3", true},
        {"cyrillic and a four-byte character", "/Музыка/песня \xF0\x9F\x8E\xB5.ogg", true},
        {"latin-1", "/m/caf\xE9.mp3", false},
        {"cut short at the end", "/m/a\xE2\x82", false},
        {"overlong slash", "/m/\xC0\xAF.avi", false},
        {"an encoded surrogate", "/m/\xED\xA0\x80.avi", false},
        {"past the last character", "/m/\xF4\x90\x80\x80.avi", false},
        {"a lone continuation", "/m/\x80", false},
    };
    for (const auto& item : cases) {
        SCOPED_TRACE(item.name);
        const QString path = PathFromBytes(item.bytes);
        EXPECT_EQ(BytesOfPath(path), item.bytes);
        EXPECT_EQ(path == QString::fromStdString(item.bytes), item.text);
    }
}

TEST(PathBytes, TextFromElsewhereIsItsUtf8) {
    const QString path = QStringLiteral("/m/été \U0001F3B5.mp3");
    EXPECT_EQ(BytesOfPath(path), path.toStdString());
    EXPECT_EQ(PathFromBytes(path.toStdString()), path);
}

}  // namespace
}  // namespace velmo
