// The module's own window on a private X server: its title, and what closing it does.
#include <gtest/gtest.h>

#include "support/module_fixture.h"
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
          screen_(server.Display()) {}

    XDisplay screen_;
};

TEST_F(KvoWindow, VideoShowsItsFileNameAndClosingTheWindowStopsButKeepsTheModule) {
    // "${path}" would be expanded by libmpv if the title were a template.
    const std::string name = "клип: v1.0 ${path} a.b.avi";
    ASSERT_TRUE(MakeClip(folder_.path() / name, 3));
    OpenForLength(folder_.path() / name);
    const auto window = screen_.WaitForWindow(name, milliseconds(5000));
    ASSERT_TRUE(window) << module_.ErrorOutput();

    screen_.RequestClose(*window);
    const auto stop = toolbar_.WaitFor("State", milliseconds(2000));
    ASSERT_TRUE(stop);
    EXPECT_EQ(stop->value, "Stop");
    EXPECT_TRUE(screen_.WaitUntilGone(name, milliseconds(2000)));
    EXPECT_TRUE(module_.Running());

    Command(velmo::PlayMessage(kTagPlayer));
    EXPECT_TRUE(toolbar_.WaitFor("Length", milliseconds(5000))) << "play opens the file again";
    EXPECT_TRUE(screen_.WaitForWindow(name, milliseconds(5000)));
    EXPECT_LT(SettledPosition(), 800);

    Command(velmo::WindowFreeMessage(kTagPlayer));
    EXPECT_TRUE(module_.WaitForExit(milliseconds(5000)));
    EXPECT_TRUE(screen_.WaitUntilGone(name, milliseconds(2000)));
}

TEST_F(KvoWindow, AudioPlaysWithoutAWindow) {
    const std::string name = "тон 1.0.wav";
    OpenForLength(Wav(name, milliseconds(3000)));
    SettledPosition();
    EXPECT_FALSE(screen_.WaitForWindow(name, milliseconds(0)));
}

}  // namespace
}  // namespace kvo::testing
