// The toolbar's frame as the modules read it, and where a module's window goes beside it.
#include "runtime/toolbar_frame.h"

#include <gtest/gtest.h>

namespace velmo {
namespace {

TEST(ToolbarFrame, ReadsFourIntegersAndNothingElse) {
    const struct {
        const char* text;
        std::optional<ScreenRect> expected;
    } cases[] = {
        {"10,20,337,244", ScreenRect{10, 20, 337, 244}},
        {"-1280,-5,337,244", ScreenRect{-1280, -5, 337, 244}},
        {"0,0,1,1", ScreenRect{0, 0, 1, 1}},
        {"", std::nullopt},
        {"10,20,337", std::nullopt},
        {"10,20,337,244,5", std::nullopt},
        {"10,20,337,244,", std::nullopt},
        {"10,,337,244", std::nullopt},
        {" 10,20,337,244", std::nullopt},
        {"10,20,337,244 ", std::nullopt},
        {"+10,20,337,244", std::nullopt},
        {"10.5,20,337,244", std::nullopt},
        {"0x10,20,337,244", std::nullopt},
        {"10,20,0,244", std::nullopt},
        {"10,20,337,-244", std::nullopt},
        {"99999999999,20,337,244", std::nullopt},
        {"a,b,c,d", std::nullopt},
        {"10,20,337,244\n", ScreenRect{10, 20, 337, 244}},
        {"10,20,337,244\n\n", std::nullopt},
        {"10,20,337,244\r\n", std::nullopt},
        {"\n", std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ReadToolbarFrame(c.text), c.expected) << c.text;
    }
}

TEST(ToolbarFrame, TextReadsBackAsTheSameFrame) {
    for (const ScreenRect frame : {ScreenRect{10, 20, 337, 244}, ScreenRect{-1280, -800, 1, 2}}) {
        EXPECT_EQ(ReadToolbarFrame(ToolbarFrameText(frame)), frame) << ToolbarFrameText(frame);
    }
    EXPECT_EQ(ToolbarFrameText({-3, 4, 337, 244}), "-3,4,337,244");
}

TEST(ToolbarFrame, PlacesTheWindowBesideTheFrameInsideTheScreen) {
    const ScreenRect screen{0, 0, 1280, 800};
    const struct {
        const char* what;
        ScreenRect frame;
        int width;
        int height;
        ScreenRect screen;
        ScreenPoint expected;
    } cases[] = {
        {"right when it fits", {100, 100, 337, 244}, 640, 360, screen, {437, 100}},
        {"left when the right is too narrow", {800, 100, 337, 244}, 640, 360, screen, {160, 100}},
        {"below when neither side fits", {400, 50, 337, 244}, 640, 360, screen, {400, 294}},
        {"above when only the top is free", {400, 400, 337, 244}, 640, 360, screen, {400, 40}},
        {"moved up into the screen", {100, 700, 337, 100}, 640, 360, screen, {437, 440}},
        {"moved left into the screen below", {700, 50, 580, 100}, 800, 360, screen, {480, 150}},
        {"on a screen that does not start at 0",
         {1380, 100, 337, 244},
         640,
         360,
         {1280, 0, 1920, 1080},
         {1717, 100}},
        {"left of a frame at the screen's right edge",
         {1500, 0, 420, 300},
         640,
         360,
         {0, 0, 1920, 1080},
         {860, 0}},
        {"least covering where nothing fits", {200, 100, 880, 600}, 640, 360, screen, {640, 100}},
        {"at the screen's corner when the window is larger",
         {0, 0, 337, 244},
         2000,
         1000,
         screen,
         {0, 0}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(PlaceBesideFrame(c.frame, c.width, c.height, c.screen), c.expected) << c.what;
    }
}

TEST(ToolbarFrame, FitsTheWholeFrameBesideTheToolbarInsideTheWorkArea) {
    const ScreenRect small{0, 0, 1280, 800};
    const ScreenRect large{0, 0, 1920, 1080};
    const FrameMargins margins{4, 24, 4, 4};
    const struct {
        const char* what;
        ScreenRect toolbar;
        int width;
        int height;
        ScreenRect area;
        ScreenRect expected;
    } cases[] = {
        {"a small picture whole, right of the centred toolbar",
         {471, 278, 337, 244},
         320,
         240,
         small,
         {808, 278, 328, 268}},
        {"scaled to the width right of the centred toolbar",
         {471, 278, 337, 244},
         640,
         360,
         small,
         {808, 278, 472, 289}},
        {"a full-screen picture beside the centred toolbar of a large screen",
         {791, 418, 337, 244},
         1920,
         1080,
         large,
         {1128, 418, 792, 469}},
        {"whole, right of the toolbar at the left edge",
         {0, 278, 337, 244},
         640,
         360,
         small,
         {337, 278, 648, 388}},
        {"whole, left of the toolbar at the right edge",
         {943, 278, 337, 244},
         640,
         360,
         small,
         {295, 278, 648, 388}},
        {"scaled and moved up into the area",
         {0, 278, 337, 244},
         1280,
         720,
         small,
         {337, 247, 943, 553}},
        {"above the taskbar, left of the toolbar",
         {1583, 418, 337, 244},
         1920,
         1080,
         {0, 0, 1920, 1050},
         {0, 137, 1583, 913}},
        {"below a wide toolbar, where the sides are narrow",
         {100, 100, 1080, 300},
         640,
         360,
         small,
         {100, 400, 648, 388}},
        {"on a second screen",
         {1920 + 791, 418, 337, 244},
         320,
         240,
         {1920, 0, 1920, 1080},
         {1920 + 1128, 418, 328, 268}},
        {"a picture narrower than the floor keeps its width",
         {100, 0, 980, 800},
         160,
         120,
         small,
         {1080, 0, 168, 148}},
        {"the floor where it covers the least, when it fits on no side",
         {100, 100, 1080, 600},
         640,
         360,
         small,
         {100, 592, 328, 208}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(FitBesideFrame(c.toolbar, c.width, c.height, margins, c.area), c.expected)
            << c.what;
    }
}

}  // namespace
}  // namespace velmo
