// The module's own window on a private X server managed by openbox: its title, its keys, what
// closing it does, its picture, and files of every kind one after another in one process.
#include <gtest/gtest.h>

#include <stdlib.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <thread>

#include "support/module_fixture.h"
#include "support/process.h"
#include "support/pulse_server.h"
#include "support/waiting.h"
#include "support/x_display.h"

namespace kvo::testing {
namespace {

using velmo::kTagPlayer;

// The X server and its window manager come first, so that the module starts on a desktop.
struct WithDesktop {
    WithDesktop() : manager({"/usr/bin/openbox", "--sm-disable"}, {"DISPLAY=" + screen.Display()}) {
        XDisplay look(screen.Display());
        if (!velmo::test::Eventually([&] { return look.Managed(); }, milliseconds(10000))) {
            throw std::runtime_error("openbox does not manage the test screen");
        }
    }
    XvfbRun screen;
    ChildProcess manager;
};

std::vector<std::string> Joined(std::vector<std::string> list,
                                const std::vector<std::string>& more) {
    list.insert(list.end(), more.begin(), more.end());
    return list;
}

class KvoWindow : private WithDesktop, public KvoModule {
  protected:
    // Audio goes nowhere unless a case says otherwise.
    explicit KvoWindow(const std::string& outputs = "window,null",
                       const std::vector<std::string>& more = {})
        : KvoModule(
              Joined({"VELMO_KVO_TEST_OUTPUTS=" + outputs, "DISPLAY=" + screen.Display()}, more)),
          screen_(screen.Display()) {
        // For xdotool, which plays the user's keyboard and mouse.
        ::setenv("DISPLAY", screen.Display().c_str(), 1);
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
            Focus(*window);
            Xdotool({"mousemove", "--window", std::to_string(*window), "20", "20"});
        }
        return window.value_or(0);
    }

    static void Focus(XDisplay::Window window) {
        Xdotool({"windowactivate", "--sync", std::to_string(window)});
    }

    // The window's pixels, row by row.
    std::vector<std::uint32_t> Picture(XDisplay::Window window) {
        std::vector<std::uint32_t> pixels;
        for (int y = 0; y < screen_.Size(window).second; y += 4) {
            const auto row = screen_.Row(window, y);
            pixels.insert(pixels.end(), row.begin(), row.end());
        }
        return pixels;
    }
};

constexpr std::pair<int, int> kClipSize{160, 120};
constexpr std::pair<int, int> kScreenSize{1280, 800};

// Closing the window (the close button's request, or Alt+F4 through the window manager) ends
// playback as the file's end does and only hides the window; the toolbar's answer to the end
// report (a rewind with repeat on, play later with it off) brings it back playing.
TEST_F(KvoWindow, ClosingTheWindowStopsUntilPlayOrARewind) {
    // "${path}" would be expanded by libmpv if the title were a template.
    const std::string name = "клип: v1.0 ${path} a.b.avi";
    ASSERT_TRUE(MakeClip(folder_.path() / name, 4));
    struct Case {
        const char* close;
        const char* next;
        std::string command;  // what the toolbar writes when the user plays again
    };
    const Case cases[] = {
        {"close button", "rewind", velmo::PositionMessage(kTagPlayer, 0)},
        {"close button", "Play", velmo::PlayMessage(kTagPlayer)},
        {"Alt+F4", "rewind", velmo::PositionMessage(kTagPlayer, 0)},
        {"Alt+F4", "Play", velmo::PlayMessage(kTagPlayer)},
    };
    OpenForLength(folder_.path() / name);
    const auto window = screen_.WaitForWindow(name, milliseconds(5000));
    ASSERT_TRUE(window) << module_.ErrorOutput();
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.close) + ", then " + c.next);
        ASSERT_TRUE(screen_.WaitUntilShown(*window, milliseconds(5000)));
        SettledPosition();
        if (std::string_view(c.close) == "Alt+F4") {
            Focus(*window);
            Xdotool({"key", "alt+F4"});
        } else {
            screen_.RequestClose(*window);
        }
        const auto closed = toolbar_.WaitFor(
            [](const Report& report) {
                return report.property == velmo::kClosedProperty || report.property == "State";
            },
            milliseconds(2000));
        ASSERT_TRUE(closed);
        EXPECT_EQ(closed->property, velmo::kClosedProperty) << "a close, not the end";
        EXPECT_EQ(closed->value, "");
        const auto rewound = toolbar_.WaitFor(IsPosition, milliseconds(1000));
        ASSERT_TRUE(rewound);
        EXPECT_EQ(rewound->Milliseconds(), 0) << "the thumb goes back with the file";
        EXPECT_TRUE(screen_.WaitUntilHidden(*window, milliseconds(2000)));
        EXPECT_FALSE(AnyPosition(toolbar_.Gather(milliseconds(700)))) << "nothing plays";
        EXPECT_TRUE(module_.Running());

        Command(c.command);
        EXPECT_TRUE(screen_.WaitUntilShown(*window, milliseconds(5000))) << "the window is back";
        const int position = SettledPosition();
        EXPECT_GT(position, 0) << "it plays";
        EXPECT_LT(position, 1500) << "from the start";
        EXPECT_GT(SettledPosition(), position) << "and goes on";
    }
    // The toolbar's exit: the release ends the module.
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
            << step.input.back() << ": " << screen_.Size(window).first << " at "
            << screen_.Place(window).first << "," << screen_.Place(window).second
            << module_.ErrorOutput();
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
    const auto window = screen_.WaitForWindow(name, milliseconds(0));
    EXPECT_TRUE(!window || !screen_.WaitUntilShown(*window, milliseconds(0)));
}

TEST_F(KvoWindow, TheMovingPictureIsDrawn) {
    const auto window = OpenVideo("moving 1.0.avi", 20);
    const auto first = Picture(window);
    ASSERT_FALSE(first.empty());
    EXPECT_FALSE(std::all_of(first.begin(), first.end(), [](std::uint32_t c) { return c == 0; }))
        << "not black";
    // The test picture's counter and its moving band change with every frame.
    EXPECT_TRUE(
        velmo::test::Eventually([&] { return Picture(window) != first; }, milliseconds(5000)))
        << "the picture moves";
}

// Whether the process holds Mesa's driver, which an OpenGL context brings in.
bool LoadsGlDriver(pid_t pid) {
    std::ifstream maps(std::filesystem::path("/proc") / std::to_string(pid) / "maps");
    for (std::string line; std::getline(maps, line);) {
        if (line.ends_with("_dri.so") || line.find("/libGLX_mesa.so") != std::string::npos) {
            return true;
        }
    }
    return false;
}

// Music costs no OpenGL, cover art or not: the window and its context come with the first video,
// whose picture shows at once; from then on the window hides for audio and is back for video.
TEST_F(KvoWindow, OnlyTheFirstVideoMakesTheWindowAndItsOpenGl) {
    const auto folder = folder_.path();
    ASSERT_TRUE(MakeSongWithCover(folder / "cover.mp3", 3));
    ASSERT_TRUE(MakeSongWithCover(folder / "cover.flac", 3));
    WriteMidiSong(folder / "song.mid", 6);
    const auto tone = Wav("tone.wav", milliseconds(3000));
    for (const auto& song :
         {tone, folder / "song.mid", folder / "cover.mp3", folder / "cover.flac"}) {
        SCOPED_TRACE(song.filename().string());
        ASSERT_GT(OpenForLength(song), 0);
        SettledPosition();
        EXPECT_FALSE(screen_.AnyWindowOf(module_.Pid())) << "no window, not even a hidden one";
        EXPECT_FALSE(LoadsGlDriver(module_.Pid())) << "no OpenGL";
    }
    const auto black = [](std::uint32_t colour) { return colour == 0; };
    for (const char* turn : {"first video", "video after audio"}) {
        SCOPED_TRACE(turn);
        const auto window = OpenVideo("clip 1.0.avi", 20);
        ASSERT_NE(window, 0u);
        EXPECT_TRUE(LoadsGlDriver(module_.Pid()));
        const auto first = Picture(window);
        EXPECT_FALSE(std::all_of(first.begin(), first.end(), black)) << "the picture is drawn";
        EXPECT_TRUE(
            velmo::test::Eventually([&] { return Picture(window) != first; }, milliseconds(5000)))
            << "and moves";

        ASSERT_GT(OpenForLength(tone), 0);
        EXPECT_TRUE(screen_.WaitUntilHidden(window, milliseconds(5000))) << "audio hides it";
    }
}

// A desktop without OpenGL: videos play on unseen, with their lengths and positions, even those
// without sound.
class KvoWindowWithoutOpenGl : public KvoWindow {
  protected:
    KvoWindowWithoutOpenGl() : KvoWindow("window,null", {"QT_XCB_GL_INTEGRATION=none"}) {}
};

TEST_F(KvoWindowWithoutOpenGl, VideosPlayOnWithoutAWindow) {
    const auto clip = folder_.path() / "clip 1.0.avi";
    ASSERT_TRUE(MakeClip(clip, 20, ClipSound::kNone));
    WriteMidiSong(folder_.path() / "song.mid", 6);
    // MIDI between the videos: the second finds video off from the start.
    for (const auto& file :
         {clip, Wav("tone.wav", milliseconds(3000)), folder_.path() / "song.mid", clip}) {
        SCOPED_TRACE(file.filename().string());
        ASSERT_GT(OpenForLength(file), 0);
        const int position = SettledPosition();
        EXPECT_GT(SettledPosition(), position) << "it plays";
        EXPECT_FALSE(screen_.AnyWindowOf(module_.Pid()));
    }
    EXPECT_NE(module_.ErrorOutput().find("video is not shown"), std::string::npos)
        << module_.ErrorOutput();
}

// The toolbar tells the modules it starts where it stands; the window opens beside it.
class KvoWindowBesideToolbar : public KvoWindow {
  protected:
    KvoWindowBesideToolbar() : KvoWindow("window,null", {"VELMO_TOOLBAR_FRAME=300,300,337,244"}) {}
};

TEST_F(KvoWindowBesideToolbar, OpensRightOfTheToolbarWithoutCoveringIt) {
    const auto window = OpenVideo("beside 1.0.avi", 20);
    const auto [x, y] = screen_.Place(window);
    EXPECT_GE(x, 300 + 337) << "right of the toolbar, where the room is";
    EXPECT_LT(x, 300 + 337 + 40) << "next to it";
    EXPECT_GE(y, 300);
    EXPECT_LT(y, 300 + 244);
}

// One process given video, audio, MIDI and video again, twenty opens in all, with the outputs a
// user gets: each reports its length, the window follows the kind, and the release ends the
// process.
class KvoMixedKinds : public KvoWindow {
  protected:
    explicit KvoMixedKinds(const std::vector<std::string>& sound = {}) : KvoWindow("", sound) {}

    // Checks with checkVideo while each video plays.
    void OpenEveryKindInTurn(const std::function<void()>& checkVideo) {
        const auto clip = folder_.path() / "clip 1.0.avi";
        const auto song = folder_.path() / "song.mid";
        ASSERT_TRUE(MakeClip(clip, 3));
        WriteMidiSong(song, 6);
        const std::filesystem::path files[] = {clip, Wav("tone.wav", milliseconds(3000)), song};
        for (int open = 0; open < 20; ++open) {
            const auto& file = files[open % 3];
            SCOPED_TRACE(std::to_string(open) + ": " + file.filename().string());
            ASSERT_GT(OpenForLength(file), 0) << module_.ErrorOutput();
            const auto window = screen_.WaitForWindow(file.filename().string(), milliseconds(0));
            if (file == clip) {
                ASSERT_TRUE(window);
                EXPECT_TRUE(screen_.WaitUntilShown(*window, milliseconds(5000)));
                checkVideo();
            } else {
                EXPECT_FALSE(window && screen_.WaitUntilShown(*window, milliseconds(0)));
            }
        }
        Command(velmo::WindowFreeMessage(kTagPlayer));
        EXPECT_EQ(module_.WaitForExit(milliseconds(5000)), 0) << module_.ErrorOutput();
    }
};

// The module's sockets: with no sound server and no session bus, the one display connection
// is its window's, so libmpv opened none of its own.
int Sockets(pid_t pid) {
    int sockets = 0;
    const auto folder = std::filesystem::path("/proc") / std::to_string(pid) / "fd";
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        std::error_code gone;
        sockets +=
            std::filesystem::read_symlink(entry.path(), gone).string().starts_with("socket:");
    }
    return sockets;
}

TEST_F(KvoMixedKinds, EveryOpenReportsItsLengthWithNoSoundServer) {
    OpenEveryKindInTurn([&] {
        if (std::getenv("DBUS_SESSION_BUS_ADDRESS") == nullptr) {
            EXPECT_EQ(Sockets(module_.Pid()), 1) << "one display connection, the window's";
        }
    });
}

// The server comes before the module, which finds it through PULSE_SERVER.
struct WithSoundServer {
    WithSoundServer() {
        if (const auto failed = server.Start(); !failed.empty()) {
            throw std::runtime_error("pulseaudio: " + failed);
        }
    }
    velmo::support::PulseServer server;
};

class KvoMixedKindsWithSound : private WithSoundServer, public KvoMixedKinds {
  protected:
    KvoMixedKindsWithSound()
        : KvoMixedKinds(std::vector<std::string>{"PULSE_SERVER=" + server.Address()}) {}
};

TEST_F(KvoMixedKindsWithSound, EveryOpenReportsItsLengthWithAPrivatePulseAudio) {
    OpenEveryKindInTurn([] {});
}

}  // namespace
}  // namespace kvo::testing
