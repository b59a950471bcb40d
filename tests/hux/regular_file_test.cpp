// Reading a file named from outside: regular files within the cap come back whole, anything else
// is refused at once with a reason.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>
#include <variant>

#include "regular_file.h"
#include "support/temp_folder.h"

namespace {

std::string Refusal(const std::variant<hux::FileBytes, hux::FileRefusal>& read) {
    const auto* refusal = std::get_if<hux::FileRefusal>(&read);
    return refusal ? refusal->reason : std::string();
}

TEST(RegularFile, AFileWithinTheCapComesBackWhole) {
    const kvo::testing::TempFolder folder;
    const struct {
        std::string bytes;
        std::size_t cap;
    } cases[] = {{"", 0},
                 {"", 10},
                 {"abc", 3},
                 {std::string("a\0b", 3), 100},
                 {std::string(70000, 'x'), 70000}};
    for (const auto& [bytes, cap] : cases) {
        const std::string path = (folder.path() / "file").string();
        std::ofstream(path, std::ios::binary) << bytes;
        const auto read = hux::ReadRegularFile(path, cap);
        ASSERT_TRUE(std::holds_alternative<hux::FileBytes>(read)) << Refusal(read);
        EXPECT_EQ(std::get<hux::FileBytes>(read).bytes, bytes) << cap;
    }
}

TEST(RegularFile, WhatIsNotARegularFileWithinTheCapIsRefusedAtOnce) {
    const kvo::testing::TempFolder folder;
    const std::string fifo = (folder.path() / "pipe.fx").string();
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const std::string large = (folder.path() / "large.fx").string();
    std::ofstream(large) << std::string(11, 'x');
    const struct {
        std::string path;
        std::string reason;
    } cases[] = {
        {"/dev/zero", "это не обычный файл"},
        {fifo, "это не обычный файл"},
        {folder.path().string(), "это не обычный файл"},
        {large, "больше предела в 10 байт"},
        {(folder.path() / "missing.fx").string(), "не открывается: Нет такого файла или каталога"},
    };
    for (const auto& [path, reason] : cases) {
        EXPECT_EQ(Refusal(hux::ReadRegularFile(path, 10)), reason) << path;
    }
}

TEST(RegularFile, TheCapsWordAgreesWithItsNumber) {
    const kvo::testing::TempFolder folder;
    const std::string large = (folder.path() / "large.fx").string();
    std::ofstream(large) << std::string(200, 'x');
    const struct {
        std::size_t cap;
        const char* reason;
    } cases[] = {
        {1, "больше предела в 1 байт"},     {2, "больше предела в 2 байта"},
        {5, "больше предела в 5 байт"},     {11, "больше предела в 11 байт"},
        {12, "больше предела в 12 байт"},   {21, "больше предела в 21 байт"},
        {22, "больше предела в 22 байта"},  {111, "больше предела в 111 байт"},
        {114, "больше предела в 114 байт"}, {124, "больше предела в 124 байта"},
    };
    for (const auto& [cap, reason] : cases) {
        EXPECT_EQ(Refusal(hux::ReadRegularFile(large, cap)), reason) << cap;
    }
}

TEST(RegularFile, AFileWhoseSizeIsNotKnownAheadIsStillCapped) {
    // Kernel files say they are empty and then give text: the cap holds all the same.
    EXPECT_EQ(Refusal(hux::ReadRegularFile("/proc/self/maps", 4)), "больше предела в 4 байта");
    const auto whole = hux::ReadRegularFile("/proc/self/status", 1 << 20);
    ASSERT_TRUE(std::holds_alternative<hux::FileBytes>(whole)) << Refusal(whole);
    EXPECT_NE(std::get<hux::FileBytes>(whole).bytes.find("Name:"), std::string::npos);
}

}  // namespace
