// The module's own window on a private X server: its title, and what closing it does.
#include <gtest/gtest.h>

#include <stdlib.h>

#include <algorithm>
#include <thread>

#include "support/module_fixture.h"
#include "support/process.h"
#include "support/x_display.h"

namespace kvo::testing {
namespace {

using velmo::kTagPlayer;

// The X server comes first, so that the module starts on it.
struct WithXServer {
    XvfbRun server;
};

class KvoWindow : private WithXServer, public KvoModule {
  protected:
    // The x11 output needs no GL on the server; audio still goes nowhere.
    KvoWindow()
        : KvoModule({"VELMO_KVO_TEST_OUTPUTS=x11,null", "DISPLAY=" + server.Display()}),
          screen_(server.Display()) {
        // For xdotool, which plays the user's keyboard and mouse.
        ::setenv("DISPLAY", server.Display().c_str(), 1);
    }

    XDisplay screen_;

    static void Xdotool(std::vector<std::string> arguments) {
        arguments.insert(arguments.begin(), "/usr/bin/xdotool");
        ASSERT_EQ(RunProgram(arguments), 0);
    }

    // Opens a video and waits for its window, with the pointer over it (the keys go where the
    // pointer is on a server without a window manager).
    XDisplay::Window OpenVideo(const std::string& name, int seconds) {
        EXPECT_TRUE(MakeClip(folder_.path() / name, seconds));
        OpenForLength(folder_.path() / name);
        const auto window = screen_.WaitForWindow(name, milliseconds(5000));
        EXPECT_TRUE(window) << module_.ErrorOutput();
        if (window) {
            EXPECT_TRUE(screen_.WaitUntilShown(*window, milliseconds(5000)));
            // The first picture is up once the position moves; the window has its place then.
            SettledPosition();
            Xdotool({"mousemove", "--window", std::to_string(*window), "20", "20"});
        }
        return window.value_or(0);
    }
};

constexpr std::pair<int, int> kClipSize{160, 120};
constexpr std::pair<int, int> kScreenSize{1280, 800};

// Closing the window ends playback as the file's end does, and the file stays ready: the
// toolbar's answer to the end report (a rewind with repeat on, nothing with it off) decides.
TEST_F(KvoWindow, ClosingTheWindowStopsAndTheToolbarsAnswerDecidesWhatFollows) {
    // "${path}" would be expanded by libmpv if the title were a template.
    const std::string name = "клип: v1.0 ${path} a.b.avi";
    ASSERT_TRUE(MakeClip(folder_.path() / name, 4));
    struct Case {
        const char* repeat;
        std::string answer;  // what the toolbar writes on the end report
    };
    const Case cases[] = {
        {"on", velmo::PositionMessage(kTagPlayer, 0)},
        {"off", velmo::PlayMessage(kTagPlayer)},  // the user presses play later
    };
    OpenForLength(folder_.path() / name);
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string("repeat ") + c.repeat);
        const auto window = screen_.WaitForWindow(name, milliseconds(5000));
        ASSERT_TRUE(window) << module_.ErrorOutput();
        SettledPosition();
        screen_.RequestClose(*window);
        const auto stop = toolbar_.WaitFor("State", milliseconds(2000));
        ASSERT_TRUE(stop);
        EXPECT_EQ(stop->value, "Stop");
        const auto rewound = toolbar_.WaitFor(IsPosition, milliseconds(1000));
        ASSERT_TRUE(rewound);
        EXPECT_EQ(rewound->Milliseconds(), 0) << "the thumb goes back with the file";
        EXPECT_TRUE(screen_.WaitUntilGone(name, milliseconds(2000)));
        EXPECT_FALSE(AnyPosition(toolbar_.Gather(milliseconds(700)))) << "nothing plays";
        EXPECT_TRUE(module_.Running());

        Command(c.answer);
        EXPECT_TRUE(screen_.WaitForWindow(name, milliseconds(5000))) << "the window comes back";
        const int position = SettledPosition();
        EXPECT_GT(position, 0) << "it plays";
        EXPECT_LT(position, 1000) << "from the start";
    }
    Command(velmo::WindowFreeMessage(kTagPlayer));
    EXPECT_TRUE(module_.WaitForExit(milliseconds(5000)));
    EXPECT_TRUE(screen_.WaitUntilGone(name, milliseconds(2000)));
}

TEST_F(KvoWindow, FOrADoubleClickTogglesFullScreenAndEscapeLeavesIt) {
    const auto window = OpenVideo("full 1.0.avi", 20);
    ASSERT_TRUE(screen_.WaitForSize(window, kClipSize, milliseconds(2000)));
    struct Step {
        std::vector<std::string> input;
        std::pair<int, int> size;
    };
    const Step steps[] = {
        {{"key", "f"}, kScreenSize},
        {{"key", "Escape"}, kClipSize},
        {{"key", "F"}, kScreenSize},
        {{"key", "f"}, kClipSize},
        {{"click", "--repeat", "2", "--delay", "60", "1"}, kScreenSize},
        {{"key", "Escape"}, kClipSize},
        {{"key", "Escape"}, kClipSize},
    };
    for (const auto& step : steps) {
        Xdotool(step.input);
        EXPECT_TRUE(screen_.WaitForSize(window, step.size, milliseconds(2000)))
            << step.input.back() << ": " << screen_.Size(window).first;
    }
}

TEST_F(KvoWindow, NoOtherKeyOrClickChangesPlayback) {
    const auto window = OpenVideo("keys 1.0.avi", 20);
    const int before = SettledPosition();
    // The player's usual keys: pause, quit, seek, mute, volume, frame step, stop, next.
    for (const char* key : {"space", "p", "q", "Q", "Right", "Left", "Up", "m", "9", "period", "s",
                            "Return", "Escape"}) {
        Xdotool({"key", key});
    }
    Xdotool({"click", "1"});
    Xdotool({"click", "3"});
    Xdotool({"click", "4"});
    std::this_thread::sleep_for(milliseconds(300));
    const int after = SettledPosition();
    EXPECT_GT(after, before) << "still playing";
    EXPECT_LT(after, before + 2500) << "not sought";
    EXPECT_TRUE(module_.Running());
    EXPECT_EQ(screen_.Size(window), kClipSize);
}

TEST_F(KvoWindow, ResizedWindowKeepsThePicturesShape) {
    const auto window = OpenVideo("shape 1.0.avi", 20);
    const auto id = std::to_string(window);
    // Black bars at the sides of a wide window, above and below in a tall one.
    Xdotool({"windowsize", id, "480", "120"});
    ASSERT_TRUE(screen_.WaitForSize(window, {480, 120}, milliseconds(2000)));
    std::this_thread::sleep_for(milliseconds(500));
    const auto row = screen_.Row(window, 60);
    ASSERT_EQ(row.size(), 480u);
    const auto black = [](std::uint32_t colour) { return colour == 0; };
    EXPECT_TRUE(std::all_of(row.begin(), row.begin() + 150, black)) << "a bar on the left";
    EXPECT_TRUE(std::all_of(row.end() - 150, row.end(), black)) << "a bar on the right";
    EXPECT_FALSE(std::all_of(row.begin() + 170, row.end() - 170, black)) << "the picture";

    Xdotool({"windowsize", id, "160", "360"});
    ASSERT_TRUE(screen_.WaitForSize(window, {160, 360}, milliseconds(2000)));
    std::this_thread::sleep_for(milliseconds(500));
    for (const int y : {20, 100, 260, 340}) {
        const auto bar = screen_.Row(window, y);
        EXPECT_TRUE(std::all_of(bar.begin(), bar.end(), black)) << "a bar at " << y;
    }
    const auto middle = screen_.Row(window, 180);
    EXPECT_FALSE(std::all_of(middle.begin(), middle.end(), black)) << "the picture";
}

TEST_F(KvoWindow, AudioPlaysWithoutAWindow) {
    const std::string name = "тон 1.0.wav";
    OpenForLength(Wav(name, milliseconds(3000)));
    SettledPosition();
    EXPECT_FALSE(screen_.WaitForWindow(name, milliseconds(0)));
}

}  // namespace
}  // namespace kvo::testing
