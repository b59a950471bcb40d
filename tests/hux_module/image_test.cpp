// Texture images from the files the texture dialog offers, written here byte by byte.
#include <gtest/gtest.h>

#include <fstream>

#include "image.h"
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
