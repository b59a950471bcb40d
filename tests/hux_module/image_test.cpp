// Texture images from the files the texture dialog offers, written here byte by byte.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <fstream>

#include "image.h"
#include "support/blank_png.h"
#include "support/temp_folder.h"

namespace hux {
namespace {

using Bytes = std::vector<std::uint8_t>;

void Put32(Bytes& bytes, std::size_t at, std::uint32_t value) {
    for (int i = 0; i < 4; ++i) {
        bytes[at + i] = static_cast<std::uint8_t>(value >> (8 * i));
    }
}

// A DDS header for width x height; fourCc empty for uncompressed 32-bit BGRA.
Bytes DdsHeader(int width, int height, const std::string& fourCc) {
    Bytes bytes(128, 0);
    std::copy_n("DDS ", 4, bytes.begin());
    Put32(bytes, 4, 124);
    Put32(bytes, 12, static_cast<std::uint32_t>(height));
    Put32(bytes, 16, static_cast<std::uint32_t>(width));
    Put32(bytes, 76, 32);
    if (!fourCc.empty()) {
        Put32(bytes, 80, 0x4);
        std::copy_n(fourCc.begin(), 4, bytes.begin() + 84);
    } else {
        Put32(bytes, 80, 0x41);  // RGB with alpha
        Put32(bytes, 88, 32);
        Put32(bytes, 92, 0x00FF0000);
        Put32(bytes, 96, 0x0000FF00);
        Put32(bytes, 100, 0x000000FF);
        Put32(bytes, 104, 0xFF000000);
    }
    return bytes;
}

std::array<std::uint8_t, 4> PixelAt(const Image& image, int x, int y) {
    const std::size_t at = (static_cast<std::size_t>(y) * image.width + x) * 4;
    return {image.rgba[at], image.rgba[at + 1], image.rgba[at + 2], image.rgba[at + 3]};
}

class ImageTest : public ::testing::Test {
  protected:
    std::string Write(const std::string& name, const Bytes& bytes) const {
        const auto path = folder_.path() / name;
        std::ofstream(path, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()),
                   static_cast<std::streamsize>(bytes.size()));
        return path.string();
    }

    kvo::testing::TempFolder folder_;
};

TEST_F(ImageTest, Dxt1BlocksDecodeToTheirEndColours) {
    Bytes file = DdsHeader(4, 4, "DXT1");
    // Red and blue ends; the first row takes the first end, the rest the second.
    file.insert(file.end(), {0x00, 0xF8, 0x1F, 0x00, 0x00, 0x55, 0x55, 0x55});
    const auto read = ReadImage(Write("red.dds", file));
    ASSERT_TRUE(std::holds_alternative<Image>(read));
    const Image& image = std::get<Image>(read);
    EXPECT_EQ(image.width, 4);
    EXPECT_EQ(PixelAt(image, 3, 0), (std::array<std::uint8_t, 4>{255, 0, 0, 255}));
    EXPECT_EQ(PixelAt(image, 0, 3), (std::array<std::uint8_t, 4>{0, 0, 255, 255}));
}

TEST_F(ImageTest, Dxt5KeepsItsAlpha) {
    Bytes file = DdsHeader(4, 4, "DXT5");
    file.insert(file.end(), {0x80, 0x00, 0, 0, 0, 0, 0, 0});        // alpha 128 everywhere
    file.insert(file.end(), {0xE0, 0x07, 0xE0, 0x07, 0, 0, 0, 0});  // green
    const auto read = ReadImage(Write("glass.dds", file));
    ASSERT_TRUE(std::holds_alternative<Image>(read));
    EXPECT_EQ(PixelAt(std::get<Image>(read), 1, 1), (std::array<std::uint8_t, 4>{0, 255, 0, 128}));
}

TEST_F(ImageTest, UncompressedDdsFollowsItsMasks) {
    Bytes file = DdsHeader(1, 1, "");
    file.insert(file.end(), {0x30, 0x20, 0x10, 0xFF});  // B, G, R, A
    const auto read = ReadImage(Write("plain.dds", file));
    ASSERT_TRUE(std::holds_alternative<Image>(read));
    EXPECT_EQ(PixelAt(std::get<Image>(read), 0, 0),
              (std::array<std::uint8_t, 4>{0x10, 0x20, 0x30, 0xFF}));
}

TEST_F(ImageTest, RunLengthTgaWithoutFooterAndBitmapsNamedDibRead) {
    Bytes tga{0, 0, 10, 0, 0, 0, 0, 0, 0, 0, 0, 0, 2, 0, 2, 0, 24, 0x20};
    tga.insert(tga.end(), {0x83, 0x00, 0x00, 0xFF});  // four red pixels in one packet
    const auto fromTga = ReadImage(Write("red.tga", tga));
    ASSERT_TRUE(std::holds_alternative<Image>(fromTga));
    EXPECT_EQ(PixelAt(std::get<Image>(fromTga), 1, 1),
              (std::array<std::uint8_t, 4>{255, 0, 0, 255}));

    Bytes bmp(54, 0);
    bmp[0] = 'B';
    bmp[1] = 'M';
    Put32(bmp, 2, 58);
    Put32(bmp, 10, 54);
    Put32(bmp, 14, 40);
    Put32(bmp, 18, 1);
    Put32(bmp, 22, 1);
    bmp[26] = 1;
    bmp[28] = 24;
    bmp.insert(bmp.end(), {0xFF, 0x00, 0x00, 0x00});  // one blue pixel, row padded
    const auto fromDib = ReadImage(Write("blue.dib", bmp));
    ASSERT_TRUE(std::holds_alternative<Image>(fromDib));
    EXPECT_EQ(PixelAt(std::get<Image>(fromDib), 0, 0),
              (std::array<std::uint8_t, 4>{0, 0, 255, 255}));
}

// A PCX header for a side x side picture of bits per plane and planes.
Bytes PcxHeader(int side, int planes) {
    Bytes bytes(128, 0);
    bytes[0] = 10;
    bytes[1] = 5;
    bytes[2] = 1;
    bytes[3] = 8;
    bytes[8] = static_cast<std::uint8_t>(side - 1);
    bytes[10] = static_cast<std::uint8_t>(side - 1);
    bytes[65] = static_cast<std::uint8_t>(planes);
    bytes[66] = static_cast<std::uint8_t>(side);
    return bytes;
}

TEST_F(ImageTest, PcxReadsWithItsPaletteOrInThreePlanes) {
    // 2 x 2, 8 bits: a run of two entry-1 pixels, then two single bytes (entry 0 and entry 1).
    Bytes paletted = PcxHeader(2, 1);
    paletted.insert(paletted.end(), {0xC2, 1, 0, 1});
    paletted.push_back(12);
    paletted.insert(paletted.end(), {10, 20, 30, 200, 100, 50});
    paletted.resize(paletted.size() + 3 * 254, 0);
    const auto eight = ReadImage(Write("skin.pcx", paletted));
    ASSERT_TRUE(std::holds_alternative<Image>(eight)) << std::get<ImageFailure>(eight).reason;
    EXPECT_EQ(PixelAt(std::get<Image>(eight), 1, 0),
              (std::array<std::uint8_t, 4>{200, 100, 50, 255}));
    EXPECT_EQ(PixelAt(std::get<Image>(eight), 0, 1),
              (std::array<std::uint8_t, 4>{10, 20, 30, 255}));
    // 1 x 1 in three planes of one byte: red, green, blue.
    Bytes planar = PcxHeader(1, 3);
    planar[66] = 1;
    planar.insert(planar.end(), {90, 0xC1, 0xC5, 7});
    const auto rgb = ReadImage(Write("rgb.pcx", planar));
    ASSERT_TRUE(std::holds_alternative<Image>(rgb)) << std::get<ImageFailure>(rgb).reason;
    EXPECT_EQ(PixelAt(std::get<Image>(rgb), 0, 0), (std::array<std::uint8_t, 4>{90, 0xC5, 7, 255}));
}

TEST_F(ImageTest, BrokenPcxSaysWhy) {
    Bytes cut = PcxHeader(4, 1);
    cut.insert(cut.end(), {0xC4, 1});
    Bytes noPalette = PcxHeader(1, 1);
    noPalette.push_back(3);
    Bytes fourBits = PcxHeader(1, 1);
    fourBits[3] = 4;
    for (const Bytes& bytes : {cut, noPalette, fourBits}) {
        const auto read = DecodeImage(bytes);
        ASSERT_TRUE(std::holds_alternative<ImageFailure>(read));
        EXPECT_NE(std::get<ImageFailure>(read).reason.find("PCX"), std::string::npos);
    }
}

TEST_F(ImageTest, AnImageOverTheLargestSideIsRefusedWithItsSize) {
    const auto huge = DecodeImage(testing::BlankPng(16000, 16000));
    ASSERT_TRUE(std::holds_alternative<ImageFailure>(huge));
    EXPECT_NE(std::get<ImageFailure>(huge).reason.find("16000 x 16000"), std::string::npos)
        << std::get<ImageFailure>(huge).reason;
    const auto tall = DecodeImage(testing::BlankPng(1, 8193));
    EXPECT_TRUE(std::holds_alternative<ImageFailure>(tall));
    const auto widest = DecodeImage(testing::BlankPng(8192, 2));
    ASSERT_TRUE(std::holds_alternative<Image>(widest));
    EXPECT_EQ(std::get<Image>(widest).width, 8192);
}

TEST_F(ImageTest, OnlyRegularFilesAreReadAndNoneWaitsOnAWriter) {
    const std::string fifo = (folder_.path() / "pipe.png").string();
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    for (const std::string& path : {fifo, std::string("/dev/zero"), folder_.path().string()}) {
        const auto read = ReadImage(path);
        ASSERT_TRUE(std::holds_alternative<ImageFailure>(read)) << path;
        EXPECT_NE(std::get<ImageFailure>(read).reason.find("это не обычный файл"),
                  std::string::npos)
            << path;
    }
}

TEST_F(ImageTest, FilesThatAreNoImageSayWhy) {
    Bytes truncated = DdsHeader(64, 64, "DXT1");
    truncated.resize(200);
    const std::pair<std::string, Bytes> files[] = {
        {"empty.png", {}},
        {"text.jpg", {'h', 'e', 'l', 'l', 'o'}},
        {"short.dds", truncated},
        {"odd.dds", DdsHeader(4, 4, "ATI2")},
        {"huge.dds", DdsHeader(100000, 4, "DXT1")},
    };
    for (const auto& [name, bytes] : files) {
        const auto read = ReadImage(Write(name, bytes));
        ASSERT_TRUE(std::holds_alternative<ImageFailure>(read)) << name;
        EXPECT_FALSE(std::get<ImageFailure>(read).reason.empty()) << name;
    }
    EXPECT_TRUE(
        std::holds_alternative<ImageFailure>(ReadImage((folder_.path() / "missing.png").string())));
}

}  // namespace
}  // namespace hux
