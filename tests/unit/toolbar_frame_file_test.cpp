// The toolbar's current frame as a module reads it: the frame file when it holds a frame and
// nothing else, else the frame the toolbar had when it started the module.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>

#include "beside_toolbar.h"

namespace velmo {
namespace {

class ToolbarFrameFile : public ::testing::Test {
  protected:
    ToolbarFrameFile()
        : folder_(std::filesystem::temp_directory_path() /
                  ("velmo-frame-file-" + std::to_string(::getpid()))) {
        std::filesystem::create_directories(folder_);
    }
    ~ToolbarFrameFile() override {
        ::unsetenv(kToolbarFrameFileVariable);
        ::unsetenv(kToolbarFrameVariable);
        std::filesystem::remove_all(folder_);
    }

    std::filesystem::path Write(const std::string& text) const {
        const auto path = folder_ / "frame";
        std::ofstream(path, std::ios::binary) << text;
        return path;
    }

    std::filesystem::path folder_;
};

TEST_F(ToolbarFrameFile, TakesOnlyASmallRegularFileHoldingAFrame) {
    const ScreenRect atStart{1, 2, 337, 244};
    const ScreenRect moved{500, 40, 337, 244};
    const struct {
        const char* what;
        std::function<std::filesystem::path()> make;
        std::optional<ScreenRect> expected;
    } cases[] = {
        {"a frame", [&] { return Write("500,40,337,244"); }, moved},
        {"a frame and a line feed", [&] { return Write("500,40,337,244\n"); }, moved},
        {"garbage", [&] { return Write("500,40,337"); }, atStart},
        {"a frame padded past the limit",
         [&] { return Write("500,40,337,244" + std::string(kToolbarFrameFileLimit, '\n')); },
         atStart},
        {"a folder", [&] { return folder_; }, atStart},
        {"a pipe nobody writes to",
         [&] {
             const auto path = folder_ / "pipe";
             ::mkfifo(path.c_str(), 0600);
             return path;
         },
         atStart},
        {"no file", [&] { return folder_ / "missing"; }, atStart},
    };
    for (const auto& c : cases) {
        ::setenv(kToolbarFrameVariable, "1,2,337,244", 1);
        ::setenv(kToolbarFrameFileVariable, c.make().c_str(), 1);
        EXPECT_EQ(CurrentToolbarFrame(), c.expected) << c.what;
        std::filesystem::remove(folder_ / "frame");
    }
    ::unsetenv(kToolbarFrameVariable);
    ::setenv(kToolbarFrameFileVariable, Write("junk").c_str(), 1);
    EXPECT_EQ(CurrentToolbarFrame(), std::nullopt) << "neither tells a frame";
}

}  // namespace
}  // namespace velmo
