// The module's own window on a private X server: its title, and what closing it does.
#include <gtest/gtest.h>

#include <algorithm>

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

bool AnyPosition(const std::vector<Report>& reports) {
    return std::any_of(reports.begin(), reports.end(), IsPosition);
}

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

TEST_F(KvoWindow, AudioPlaysWithoutAWindow) {
    const std::string name = "тон 1.0.wav";
    OpenForLength(Wav(name, milliseconds(3000)));
    SettledPosition();
    EXPECT_FALSE(screen_.WaitForWindow(name, milliseconds(0)));
}

}  // namespace
}  // namespace kvo::testing
