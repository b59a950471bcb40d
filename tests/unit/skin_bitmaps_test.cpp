// The skin bitmaps built into the toolbar: their file format, their keys and where their parts lie.
#include <gtest/gtest.h>

#include <QByteArray>
#include <QFile>
#include <QImage>
#include <QPoint>
#include <QRect>
#include <QString>

#include <algorithm>
#include <cstdint>
#include <cstdlib>

namespace velmo {
namespace {

constexpr QRgb kBlack = 0xFF000000U;
constexpr QRgb kWhite = 0xFFFFFFFFU;

enum class Bitmap { kBackground, kPlate, kSlider, kVolume, kStrip };

struct SkinBitmap {
    Bitmap id;
    const char* file;
    QSize size;
    QPoint place;   // where the window draws it
    QRgb key;       // its see-through colour
    QRect artwork;  // window pixels its non-key pixels must fill exactly
    int shapes;     // separate shapes side by side on a row
};

const SkinBitmap kBitmaps[] = {
    {Bitmap::kBackground, "background.bmp", {320, 240}, {8, 2}, kBlack, {12, 65, 309, 114}, 1},
    {Bitmap::kPlate, "filename.bmp", {320, 65}, {8, 2}, kBlack, {54, 39, 225, 28}, 1},
    {Bitmap::kSlider, "slider.bmp", {28, 15}, {46, 78}, kWhite, {46, 78, 28, 15}, 1},
    {Bitmap::kVolume, "volume.bmp", {10, 20}, {140, 150}, kWhite, {140, 150, 10, 20}, 1},
    {Bitmap::kStrip, "strip3d.bmp", {219, 36}, {59, 176}, kWhite, {59, 176, 219, 36}, 4},
};

const SkinBitmap& Find(Bitmap id) {
    for (const SkinBitmap& bitmap : kBitmaps) {
        if (bitmap.id == id) {
            return bitmap;
        }
    }
    std::abort();
}

QString ResourcePath(const SkinBitmap& bitmap) {
    return QStringLiteral(":/skin/") + QString::fromLatin1(bitmap.file);
}

QImage Load(const SkinBitmap& bitmap) {
    return QImage(ResourcePath(bitmap)).convertToFormat(QImage::Format_RGB32);
}

std::uint32_t U32(const QByteArray& bytes, int at) {
    std::uint32_t value = 0;
    for (int i = 3; i >= 0; --i) {
        value = (value << 8) | static_cast<std::uint8_t>(bytes[at + i]);
    }
    return value;
}

std::uint16_t U16(const QByteArray& bytes, int at) {
    return static_cast<std::uint16_t>(static_cast<std::uint8_t>(bytes[at]) |
                                      static_cast<std::uint8_t>(bytes[at + 1]) << 8);
}

// The header of an uncompressed bottom-up 24-bit DIB of the given size, and its pixels.
void ExpectDib(const QString& path, QSize size) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    ASSERT_GE(bytes.size(), 54);
    const auto rowSize = static_cast<std::uint32_t>((size.width() * 3 + 3) / 4 * 4);
    const auto pixelBytes = rowSize * static_cast<std::uint32_t>(size.height());

    EXPECT_EQ(bytes.left(2), QByteArray("BM"));
    EXPECT_EQ(U32(bytes, 2), static_cast<std::uint32_t>(bytes.size()));
    EXPECT_EQ(static_cast<std::uint32_t>(bytes.size()), 54 + pixelBytes);
    EXPECT_EQ(U32(bytes, 10), 54U);  // pixels right after the two headers
    EXPECT_EQ(U32(bytes, 14), 40U);
    EXPECT_EQ(static_cast<std::int32_t>(U32(bytes, 18)), size.width());
    EXPECT_EQ(static_cast<std::int32_t>(U32(bytes, 22)), size.height());  // bottom-up
    EXPECT_EQ(U16(bytes, 26), 1);
    EXPECT_EQ(U16(bytes, 28), 24);
    EXPECT_EQ(U32(bytes, 30), 0U);
    EXPECT_EQ(U32(bytes, 38), 2834U);
    EXPECT_EQ(U32(bytes, 42), 2834U);
    EXPECT_EQ(QImage(path).size(), size);
}

TEST(SkinBitmaps, AreUncompressedBottomUp24BitDibs) {
    for (const SkinBitmap& bitmap : kBitmaps) {
        SCOPED_TRACE(bitmap.file);
        ExpectDib(ResourcePath(bitmap), bitmap.size);
    }
}

// name@2x.bmp beside name.bmp.
QString DensePath(const SkinBitmap& bitmap) {
    return ResourcePath(bitmap).replace(QStringLiteral(".bmp"), QStringLiteral("@2x.bmp"));
}

// Each twice-as-dense twin keeps the bitmap's outline to the pixel, so the window's shape and
// what takes the mouse stay the same, yet is drawn anew rather than enlarged.
TEST(SkinBitmaps, DenseTwinsKeepTheOutlineAndAddDetail) {
    for (const SkinBitmap& bitmap : kBitmaps) {
        SCOPED_TRACE(bitmap.file);
        ExpectDib(DensePath(bitmap), bitmap.size * 2);
        const QImage plain = Load(bitmap);
        const QImage dense = QImage(DensePath(bitmap)).convertToFormat(QImage::Format_RGB32);
        ASSERT_EQ(dense.size(), plain.size() * 2);
        int keyMismatches = 0;
        int art = 0;
        int unlikeEnlarged = 0;
        for (int y = 0; y < dense.height(); ++y) {
            for (int x = 0; x < dense.width(); ++x) {
                const QRgb parent = plain.pixel(x / 2, y / 2);
                const QRgb pixel = dense.pixel(x, y);
                keyMismatches += (parent == bitmap.key) != (pixel == bitmap.key);
                if (parent != bitmap.key) {
                    ++art;
                    unlikeEnlarged += pixel != parent;
                }
            }
        }
        EXPECT_EQ(keyMismatches, 0);
        EXPECT_GT(unlikeEnlarged, art / 2) << unlikeEnlarged << " of " << art;
    }
}

// The window's shape is every non-key pixel: nothing may show outside a part's area, and a key
// pixel between two pixels of one shape would be a hole that clicks fall through.
TEST(SkinBitmaps, ArtworkFillsItsAreaWithoutHoles) {
    for (const SkinBitmap& bitmap : kBitmaps) {
        SCOPED_TRACE(bitmap.file);
        const QImage image = Load(bitmap);
        ASSERT_FALSE(image.isNull());
        EXPECT_EQ(image.pixel(0, image.height() - 1), bitmap.key);
        QRect drawn;
        int mostShapes = 0;
        for (int y = 0; y < image.height(); ++y) {
            int shapes = 0;
            bool inside = false;
            for (int x = 0; x < image.width(); ++x) {
                const bool art = image.pixel(x, y) != bitmap.key;
                if (art) {
                    drawn |= QRect(x, y, 1, 1);
                    shapes += inside ? 0 : 1;
                }
                inside = art;
            }
            mostShapes = std::max(mostShapes, shapes);
        }
        EXPECT_EQ(drawn.translated(bitmap.place), bitmap.artwork);
        EXPECT_EQ(mostShapes, bitmap.shapes);
    }
}

enum class Look { kKey, kSilver, kRed, kPink, kGreen, kBlue, kYellow, kFrame, kPearl };

const char* Name(Look look) {
    switch (look) {
        case Look::kKey:
            return "the key colour";
        case Look::kSilver:
            return "silver";
        case Look::kRed:
            return "red";
        case Look::kPink:
            return "pink";
        case Look::kGreen:
            return "green";
        case Look::kBlue:
            return "blue";
        case Look::kYellow:
            return "yellow";
        case Look::kFrame:
            return "a dark-edged frame";
        case Look::kPearl:
            return "pearl grey";
    }
    return "?";
}

bool LooksLike(QRgb pixel, QRgb key, Look look) {
    const int r = qRed(pixel);
    const int g = qGreen(pixel);
    const int b = qBlue(pixel);
    const bool neutral = std::abs(r - g) < 16 && std::abs(g - b) < 16 && std::abs(r - b) < 16;
    switch (look) {
        case Look::kKey:
            return pixel == key;
        case Look::kSilver:
            return neutral && r > 150 && pixel != kWhite;
        case Look::kRed:
            return r > 170 && g < 80 && b < 80;
        case Look::kPink:
            return r > 230 && g > 120 && b > 150 && r > g + 40;
        case Look::kGreen:
            return g > 130 && g > r + 40 && g > b + 40;
        case Look::kBlue:
            return b > 180 && b > r + 60 && b > g + 40;
        case Look::kYellow:
            return r > 200 && g > 180 && b < 120;
        case Look::kFrame:
            return pixel != key && b < 120;
        case Look::kPearl:
            return neutral && r > 120 && pixel != kWhite;
    }
    return false;
}

struct Sample {
    Bitmap bitmap;
    QPoint window;
    Look look;
    const char* what;
};

const Sample kSamples[] = {
    {Bitmap::kBackground, {8, 2}, Look::kKey, "top-left corner"},
    {Bitmap::kBackground, {327, 2}, Look::kKey, "top-right corner"},
    {Bitmap::kBackground, {8, 241}, Look::kKey, "bottom-left corner"},
    {Bitmap::kBackground, {327, 241}, Look::kKey, "bottom-right corner"},
    {Bitmap::kBackground, {14, 67}, Look::kKey, "outside the capsule's rounded end"},
    {Bitmap::kBackground, {166, 100}, Look::kSilver, "capsule face, middle"},
    {Bitmap::kBackground, {20, 121}, Look::kSilver, "capsule face, left end"},
    {Bitmap::kBackground, {300, 150}, Look::kSilver, "capsule face, right end"},
    {Bitmap::kBackground, {108, 160}, Look::kSilver, "under the mute glyph"},
    {Bitmap::kBackground, {50, 84}, Look::kRed, "seek track, left end"},
    {Bitmap::kBackground, {165, 84}, Look::kRed, "seek track, middle"},
    {Bitmap::kBackground, {279, 84}, Look::kRed, "seek track, right end"},
    {Bitmap::kBackground, {119, 168}, Look::kRed, "volume wedge, low end"},
    {Bitmap::kBackground, {160, 160}, Look::kPink, "volume wedge, high end"},
    {Bitmap::kBackground, {160, 150}, Look::kSilver, "above the volume wedge"},
    {Bitmap::kBackground, {71, 136}, Look::kGreen, "play ball"},
    {Bitmap::kBackground, {49, 136}, Look::kGreen, "play ball, near its left edge"},
    {Bitmap::kBackground, {41, 136}, Look::kSilver, "left of the play ball"},
    {Bitmap::kBackground, {129, 127}, Look::kGreen, "stop ball"},
    {Bitmap::kBackground, {181, 125}, Look::kGreen, "last ball"},
    {Bitmap::kBackground, {228, 125}, Look::kGreen, "next ball"},
    {Bitmap::kBackground, {278, 137}, Look::kGreen, "open ball"},
    {Bitmap::kBackground, {263, 104}, Look::kBlue, "minimise dot"},
    {Bitmap::kBackground, {281, 104}, Look::kBlue, "maximise dot"},
    {Bitmap::kBackground, {299, 104}, Look::kRed, "exit dot"},
    {Bitmap::kBackground, {201, 160}, Look::kYellow, "repeat pad"},
    {Bitmap::kBackground, {222, 160}, Look::kYellow, "save pad"},
    {Bitmap::kBackground, {243, 160}, Look::kYellow, "options pad"},
    {Bitmap::kPlate, {166, 53}, Look::kBlue, "name plate, middle"},
    {Bitmap::kPlate, {62, 50}, Look::kBlue, "name plate, left"},
    {Bitmap::kPlate, {270, 58}, Look::kBlue, "name plate, right"},
    {Bitmap::kPlate, {166, 66}, Look::kFrame, "name plate's lower frame"},
    {Bitmap::kPlate, {30, 20}, Look::kKey, "left of the plate"},
    {Bitmap::kPlate, {300, 60}, Look::kKey, "right of the plate"},
    {Bitmap::kPlate, {166, 20}, Look::kKey, "above the plate"},
    {Bitmap::kSlider, {60, 85}, Look::kGreen, "seek thumb, middle"},
    {Bitmap::kSlider, {49, 85}, Look::kGreen, "seek thumb, left end"},
    {Bitmap::kSlider, {46, 78}, Look::kKey, "seek thumb, top-left corner"},
    {Bitmap::kVolume, {145, 166}, Look::kGreen, "volume thumb, lower half"},
    {Bitmap::kVolume, {149, 150}, Look::kKey, "volume thumb, top-right corner"},
    {Bitmap::kStrip, {87, 194}, Look::kPearl, "material pad"},
    {Bitmap::kStrip, {141, 194}, Look::kPearl, "texture pad"},
    {Bitmap::kStrip, {194, 194}, Look::kPearl, "effects pad"},
    {Bitmap::kStrip, {249, 194}, Look::kPearl, "environment pad"},
    {Bitmap::kStrip, {116, 194}, Look::kKey, "between the first two pads"},
    {Bitmap::kStrip, {168, 194}, Look::kKey, "between the middle pads"},
    {Bitmap::kStrip, {219, 194}, Look::kKey, "between the last two pads"},
};

TEST(SkinBitmaps, PartsLieAtTheirWindowPlaces) {
    for (const Sample& sample : kSamples) {
        const SkinBitmap& bitmap = Find(sample.bitmap);
        const QImage image = Load(bitmap);
        const QPoint at = sample.window - bitmap.place;
        ASSERT_TRUE(image.rect().contains(at)) << sample.what;
        const QRgb pixel = image.pixel(at);
        EXPECT_TRUE(LooksLike(pixel, bitmap.key, sample.look))
            << sample.what << " in " << bitmap.file << " at window (" << sample.window.x() << ", "
            << sample.window.y() << ") should be " << Name(sample.look) << ", is (" << qRed(pixel)
            << ", " << qGreen(pixel) << ", " << qBlue(pixel) << ")";
    }
}

}  // namespace
}  // namespace velmo
