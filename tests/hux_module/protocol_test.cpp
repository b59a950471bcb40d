// The built 3D module against a real slot and a private X server: opening, reports, files it
// cannot read, a newer open while one loads, its window, and its release.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdlib>
#include <fstream>
#include <functional>
#include <thread>

#include "assimp_fixtures.h"
#include "channel/messages.h"
#include "model_fixtures.h"
#include "quake_fixtures.h"
#include "support/blank_png.h"
#include "support/hux_run.h"
#include "support/models.h"
#include "support/temp_folder.h"
#include "support/toolbar_side.h"
#include "support/waiting.h"
#include "support/x_display.h"

namespace hux {
namespace {

using kvo::testing::Report;
using std::chrono::milliseconds;

constexpr milliseconds kOpenBound(10000);

class ProtocolTest : public ::testing::Test {
  protected:
    // Which module program runs, made in the test's own folder.
    using ModuleMaker = std::function<std::string(const std::filesystem::path& folder)>;

    ProtocolTest()
        : ProtocolTest([](const std::filesystem::path&) { return testing::ModuleProgram(); }) {}
    explicit ProtocolTest(const ModuleMaker& program,
                          const std::vector<std::string>& environment = {})
        : module_(folder_.path(), program(folder_.path()), environment) {}

    std::filesystem::path File(const std::string& name) const { return folder_.path() / name; }

    void Open(const std::filesystem::path& path) {
        toolbar_.Send("Zyn.File.Open:" + path.string() + ";");
    }

    std::optional<Report> Wait(const std::string& property, milliseconds timeout = kOpenBound) {
        return toolbar_.WaitFor(property, timeout);
    }

    // Sends message and then a colour: both are taken, so the first held nothing up.
    bool TakenWithTheNext(const std::string& message) {
        toolbar_.Send(message);
        if (!toolbar_.WaitTaken(message)) {
            return false;
        }
        toolbar_.Send("Zyn.Object.Diffuse:255;");
        return toolbar_.WaitTaken("Zyn.Object.Diffuse:255;");
    }

    // Opens the cube and waits for its length.
    void ShowCube() {
        testing::WriteCubeX(File("cube.x"));
        Open(File("cube.x"));
        const auto length = Wait("Length");
        ASSERT_TRUE(length) << module_.ErrorOutput();
        EXPECT_EQ(length->Milliseconds(), 0);
    }

    kvo::testing::TempFolder folder_;
    kvo::testing::ToolbarSide toolbar_{folder_.path()};
    testing::HuxRun module_{folder_.path()};
};

TEST_F(ProtocolTest, AStillModelOpensWithLengthZero) {
    ShowCube();
    // Nothing plays: no position and no end follow.
    EXPECT_TRUE(toolbar_.Gather(milliseconds(600)).empty());
}

TEST_F(ProtocolTest, AHalfLifeModelOpeningOnItsStillPoseReportsTheLengthOfItsWalk) {
    // Its first sequence holds the reference pose for two frames; the walk after it lasts 2 s.
    const std::string name = "walking-after-still-halflife.mdl";
    fixture::WriteFixture(name, File(name).string());
    Open(File(name));
    const auto length = Wait("Length");
    ASSERT_TRUE(length) << module_.ErrorOutput();
    EXPECT_EQ(length->Milliseconds(), 2000);
}

TEST_F(ProtocolTest, AnAnimationReportsItsPositionsAndItsEndAndPlaysAgainFromTheStart) {
    testing::WriteCubeX(File("sway.x"), 1.5);
    Open(File("sway.x"));
    const auto length = Wait("Length");
    ASSERT_TRUE(length) << module_.ErrorOutput();
    EXPECT_NEAR(length->Milliseconds(), 1500, 100);
    ASSERT_TRUE(Wait("State", milliseconds(4000)));
    int positions = 0;
    for (const Report& report : toolbar_.Taken()) {
        positions += report.property == "Position" ? 1 : 0;
    }
    EXPECT_GE(positions, 3);
    // Repeat: the toolbar sends position 0 and no play.
    toolbar_.Send("Zyn.File.Position:0;");
    const auto again = Wait("Position", milliseconds(2000));
    ASSERT_TRUE(again);
    EXPECT_LT(again->Milliseconds(), 600);
    ASSERT_TRUE(Wait("State", milliseconds(4000)));
}

TEST_F(ProtocolTest, StopReportsPositionZeroOnceAndPlayResumes) {
    testing::WriteCubeX(File("sway.x"), 5);
    Open(File("sway.x"));
    ASSERT_TRUE(Wait("Length"));
    ASSERT_TRUE(Wait("Position", milliseconds(2000)));
    toolbar_.Send("Zyn.File.State:Stop;");
    const auto zero = toolbar_.WaitFor(
        [](const Report& report) { return report.property == "Position" && report.value == "0"; },
        milliseconds(2000));
    ASSERT_TRUE(zero);
    EXPECT_TRUE(toolbar_.Gather(milliseconds(700)).empty());
    toolbar_.Send("Zyn.File.State:Play;");
    ASSERT_TRUE(Wait("Position", milliseconds(2000)));
    toolbar_.Send("Zyn.File.State:Pause;");
    toolbar_.Gather(milliseconds(300));
    EXPECT_TRUE(toolbar_.Gather(milliseconds(700)).empty());
}

TEST_F(ProtocolTest, AFileThatCannotBeReadIsReportedAndTheModuleGoesOn) {
    ShowCube();
    std::ofstream(File("garbage.x")) << "this is no model at all\n";
    std::ofstream(File("empty.3ds")).close();
    std::ofstream(File("image.md2")) << "\x89PNG\r\n\x1a\n not a model";
    const std::filesystem::path files[] = {File("garbage.x"), File("empty.3ds"), File("image.md2"),
                                           File("missing.x")};
    for (const auto& path : files) {
        const std::size_t before = toolbar_.Taken().size();
        Open(path);
        const auto error = Wait("Error");
        ASSERT_TRUE(error) << path;
        EXPECT_FALSE(error->value.empty());
        // One report, and no length.
        toolbar_.Gather(milliseconds(300));
        EXPECT_EQ(toolbar_.Taken().size(), before + 1) << path;
        EXPECT_TRUE(module_.Process().Running());
        // It still takes its messages.
        toolbar_.Send("Zyn.Object.Diffuse:255;");
        EXPECT_TRUE(toolbar_.WaitTaken("Zyn.Object.Diffuse:255;")) << path;
    }
    const std::string errors = module_.ErrorOutput();
    for (const auto& path : files) {
        EXPECT_NE(errors.find(path.string()), std::string::npos) << errors;
    }
    ShowCube();
}

TEST_F(ProtocolTest, AnImageOrEffectThatCannotBeUsedIsToldOnStandardErrorOnly) {
    ShowCube();
    std::ofstream(File("broken.fx")) << "void main() { gl_FragColor = nothing; }\n";
    const std::string messages[] = {
        "Zyn.Object.Texture:" + File("missing.png").string() + ";",
        "Zyn.Object.SphereMap:" + File("broken.fx").string() + ";",
        "Zyn.Object.Effect:" + File("broken.fx").string() + ",0;",
        "Zyn.Object.Effect:" + File("missing.fx").string() + ";",
    };
    for (const std::string& message : messages) {
        toolbar_.Send(message);
        ASSERT_TRUE(toolbar_.WaitTaken(message)) << message;
    }
    EXPECT_TRUE(toolbar_.Gather(milliseconds(500)).empty());
    EXPECT_TRUE(module_.Process().Running());
    const std::string errors = module_.ErrorOutput();
    EXPECT_NE(errors.find("Hux: image " + File("missing.png").string()), std::string::npos)
        << errors;
    EXPECT_NE(errors.find("Hux: image " + File("broken.fx").string()), std::string::npos) << errors;
    EXPECT_NE(errors.find("Hux: effect " + File("broken.fx").string() + " does not compile"),
              std::string::npos)
        << errors;
    EXPECT_NE(errors.find("Hux: effect " + File("missing.fx").string()), std::string::npos)
        << errors;
    // The compiler's log once, from the module, without Qt's copy of the whole source.
    EXPECT_EQ(errors.find("Problematic"), std::string::npos) << errors;
}

TEST_F(ProtocolTest, ImagesThatWouldFloodOrBlockTheModuleAreRefusedAndItGoesOn) {
    ShowCube();
    const auto huge = File("huge.png");
    const auto png = testing::BlankPng(16000, 16000);
    std::ofstream(huge, std::ios::binary)
        .write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
    const auto fifo = File("pipe.tga");
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    const std::pair<std::string, std::string> cases[] = {
        {huge.string(), "16000 x 16000"},
        {"/dev/zero", "это не обычный файл"},
        {fifo.string(), "это не обычный файл"},
    };
    for (const auto& [path, reason] : cases) {
        // The next command is taken at once, and the refusal says why.
        ASSERT_TRUE(TakenWithTheNext("Zyn.Object.Texture:" + path + ";")) << path;
        ASSERT_TRUE(velmo::test::Eventually(
            [&] { return module_.ErrorOutput().find("Hux: image " + path) != std::string::npos; },
            kOpenBound))
            << path;
        const std::string errors = module_.ErrorOutput();
        const std::string line = errors.substr(errors.find("Hux: image " + path));
        EXPECT_NE(line.substr(0, line.find('\n')).find(reason), std::string::npos) << line;
        EXPECT_TRUE(module_.Process().Running());
    }
}

// Effects the module cannot read without waiting or without end: each is refused at once, and the
// next command is taken.
TEST_F(ProtocolTest, NoEffectFileStallsOrFloodsTheModule) {
    ShowCube();
    ASSERT_EQ(mkfifo(File("pipe.fx").c_str(), 0600), 0);
    std::ofstream(File("large.fx")) << std::string(std::size_t{2} << 20, ' ');
    const std::pair<std::string, std::string> effects[] = {
        {"/dev/zero", "это не обычный файл"},
        {File("pipe.fx").string(), "это не обычный файл"},
        {File("large.fx").string(), "больше предела в 1048576 байт"},
    };
    for (const auto& [path, reason] : effects) {
        ASSERT_TRUE(TakenWithTheNext("Zyn.Object.Effect:" + path + ";")) << path;
        EXPECT_NE(module_.ErrorOutput().find("Hux: effect " + path + ": " + reason),
                  std::string::npos)
            << module_.ErrorOutput();
    }
    ShowCube();
}

// Model files that would hold the module or its loader without end: a FIFO, a small file whose
// animation takes gigabytes, one whose keys lie days away.
TEST_F(ProtocolTest, NoModelFileStallsOrFloodsTheModule) {
    ASSERT_EQ(mkfifo(File("pipe.md3").c_str(), 0600), 0);
    const std::pair<std::string, std::vector<std::uint8_t>> bombs[] = {
        {"bomb.md2", fixture::Md2FrameBombBytes(20000, 400)},
        {"far.3ds", fixture::Walking3dsBytes(0xFFFFFFF0)},
    };
    for (const auto& [name, bytes] : bombs) {
        std::ofstream(File(name), std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()),
                   static_cast<std::streamsize>(bytes.size()));
    }
    const std::pair<std::string, std::string> refused[] = {
        {"pipe.md3", "это не файл"},
        {"bomb.md2", "60000 vertices in 400 frames are over the 512 MiB a model may take"},
    };
    for (const auto& [name, reason] : refused) {
        Open(File(name));
        const auto error = Wait("Error");
        ASSERT_TRUE(error) << name;
        EXPECT_EQ(error->value, reason);
        ASSERT_TRUE(module_.Process().Running()) << name;
    }
    Open(File("far.3ds"));
    const auto length = Wait("Length");
    ASSERT_TRUE(length) << module_.ErrorOutput();
    EXPECT_GT(length->Milliseconds(), 0);
    // An hour, and the last frame's time at the fewest frames an hour may have.
    EXPECT_LE(length->Milliseconds(), 3600 * 1000 + 1000 * 3600 / 18000);
    ShowCube();
}

// Under a user's own `ulimit -v` the loader keeps within it instead of failing to start.
class LowMemoryLimitTest : public ProtocolTest {
  protected:
    LowMemoryLimitTest()
        : ProtocolTest([](const std::filesystem::path& folder) {
              return testing::ModuleAfter(folder / "limited", "ulimit -v 3000000");
          }) {}
};

TEST_F(LowMemoryLimitTest, ModelsStillOpen) {
    ShowCube();
    testing::WriteCubeX(File("sway.x"), 1);
    Open(File("sway.x"));
    const auto length = Wait("Length");
    ASSERT_TRUE(length) << module_.ErrorOutput();
    EXPECT_GT(length->Milliseconds(), 0);
}

class TakenOverLoaderTest : public ProtocolTest {
  protected:
    TakenOverLoaderTest()
        : ProtocolTest([](const std::filesystem::path& folder) {
              return testing::ModuleBeside(folder / "taken over", StandIn());
          }) {}

    static std::string StandIn() {
        const char* standIn = std::getenv("HUX_STAND_IN_LOADER");
        return standIn ? standIn : "no stand-in loader named";
    }
};

// Answers no sound loader gives are refused before anything is drawn of them; the module stays
// up, takes its commands and shows the next sound answer.
TEST_F(TakenOverLoaderTest, AnswersThatBreakTheModelsPromisesAreReportedAsErrors) {
    const std::pair<std::string, std::string> answers[] = {
        {"corner.md2", "ответ загрузчика не читается: вершина треугольника вне диапазона"},
        {"infinite.x", "ответ загрузчика не читается: испорченные координаты"},
        {"frame.md3", "ответ загрузчика не читается: размер кадра не совпадает с его сеткой"},
        {"count.3ds", "ответ загрузчика не читается: ответ загрузчика оборвался"},
        {"budget.bsp", "слишком велик для загрузки"},
    };
    for (const auto& [name, reason] : answers) {
        Open(File(name));
        const auto error = Wait("Error");
        ASSERT_TRUE(error) << name << ": " << module_.ErrorOutput();
        EXPECT_EQ(error->value, reason) << name;
        toolbar_.Send("Zyn.Object.Diffuse:255;");
        EXPECT_TRUE(toolbar_.WaitTaken("Zyn.Object.Diffuse:255;")) << name;
        ASSERT_TRUE(module_.Process().Running()) << name;
    }
    Open(File("sound.x"));
    const auto length = Wait("Length");
    ASSERT_TRUE(length) << module_.ErrorOutput();
    EXPECT_EQ(length->Milliseconds(), 0);
}

TEST_F(ProtocolTest, MessagesAreTakenWhileALoadRunsAndTheNewerOpenWins) {
    testing::WriteGridX(File("grid.x"), 700);
    testing::WriteCubeX(File("sway.x"), 2);
    Open(File("grid.x"));
    ASSERT_TRUE(toolbar_.WaitTaken("Zyn.File.Open:" + File("grid.x").string() + ";"));
    const auto started = std::chrono::steady_clock::now();
    toolbar_.Send("Zyn.Object.Diffuse:255;");
    ASSERT_TRUE(toolbar_.WaitTaken("Zyn.Object.Diffuse:255;", milliseconds(300)));
    Open(File("sway.x"));
    const auto length = Wait("Length");
    ASSERT_TRUE(length) << module_.ErrorOutput();
    EXPECT_GT(length->Milliseconds(), 0) << "the grid's load was not abandoned";
    EXPECT_LT(std::chrono::steady_clock::now() - started, kOpenBound);
    EXPECT_TRUE(toolbar_.Gather(milliseconds(1500)).size() <= 8);
    for (const Report& report : toolbar_.Taken()) {
        EXPECT_FALSE(report.property == "Length" && report.value == "0");
    }
}

// Qt's own event dispatcher, unlike GLib's, tells of a descriptor watched twice.
class OwnDispatcherTest : public ProtocolTest {
  protected:
    OwnDispatcherTest()
        : ProtocolTest([](const std::filesystem::path&) { return testing::ModuleProgram(); },
                       {"QT_NO_GLIB=1"}) {}
};

TEST_F(OwnDispatcherTest, AnAbandonedLoadLeavesNoWatchOnItsDescriptor) {
    testing::WriteGridX(File("grid.x"), 700);
    Open(File("grid.x"));
    ASSERT_TRUE(toolbar_.WaitTaken("Zyn.File.Open:" + File("grid.x").string() + ";"));
    ShowCube();
    EXPECT_EQ(module_.ErrorOutput().find("socket notifier"), std::string::npos)
        << module_.ErrorOutput();
}

TEST_F(ProtocolTest, TheWindowIsTitledWithTheFileAndClosingItByHandReportsTheClose) {
    kvo::testing::XDisplay display(std::getenv("DISPLAY"));
    ShowCube();
    const auto window = display.WaitForWindow("cube.x", milliseconds(5000));
    ASSERT_TRUE(window);
    display.RequestClose(*window);
    ASSERT_TRUE(Wait(std::string(velmo::kClosedProperty), milliseconds(3000)));
    EXPECT_TRUE(module_.Process().Running());
    toolbar_.Send("Zyn.File.State:Play;");
    EXPECT_TRUE(display.WaitForWindow("cube.x", milliseconds(5000)));
}

TEST_F(ProtocolTest, AWindowClosedByHandComesBackAtPositionZeroAndAtAnOpen) {
    kvo::testing::XDisplay display(std::getenv("DISPLAY"));
    ShowCube();
    const std::function<void()> bringBack[] = {
        [&] { toolbar_.Send("Zyn.File.Position:0;"); },
        [&] { Open(File("cube.x")); },
    };
    for (const auto& back : bringBack) {
        const auto window = display.WaitForWindow("cube.x", milliseconds(5000));
        ASSERT_TRUE(window);
        display.RequestClose(*window);
        ASSERT_TRUE(Wait(std::string(velmo::kClosedProperty), milliseconds(3000)));
        ASSERT_TRUE(velmo::test::Eventually(
            [&] { return !display.WaitUntilShown(*window, milliseconds(0)); }, milliseconds(3000)));
        back();
        EXPECT_TRUE(display.WaitUntilShown(*window, milliseconds(5000)));
    }
}

TEST_F(ProtocolTest, WindowFreeEndsTheModuleWithinASecond) {
    kvo::testing::XDisplay display(std::getenv("DISPLAY"));
    ShowCube();
    ASSERT_TRUE(display.WaitForWindow("cube.x", milliseconds(5000)));
    toolbar_.Send("Zyn.Window.Free:");
    const auto status = module_.Process().WaitForExit(milliseconds(1000));
    ASSERT_TRUE(status);
    EXPECT_EQ(*status, 0);
    EXPECT_EQ(toolbar_.Slot(), "");
}

TEST_F(ProtocolTest, MessagesForOthersStayInTheSlot) {
    ShowCube();
    toolbar_.Send("Kvo.File.State:Play;");
    std::this_thread::sleep_for(milliseconds(300));
    EXPECT_EQ(toolbar_.Slot(), "Kvo.File.State:Play;");
}

}  // namespace
}  // namespace hux
