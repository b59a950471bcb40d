// The module and the slot: what it takes, what it leaves, when it reports, and how it ends.
#include <gtest/gtest.h>

#include <signal.h>

#include <fstream>
#include <thread>

#include "support/module_fixture.h"
#include "support/waiting.h"

namespace kvo::testing {
namespace {

using velmo::kTagPlayer;

// Polls the module's error output until it holds text.
bool WaitForError(ModuleRun& module, const std::string& text) {
    return velmo::test::Eventually(
        [&] { return module.ErrorOutput().find(text) != std::string::npos; }, milliseconds(3000));
}

class KvoMailbox : public KvoModule {
  protected:
    // Plays a short file to its end while a message for another module holds the slot.
    void PlayToTheEndBehindAForeignMessage() {
        OpenForLength(Wav("tone.wav", milliseconds(2000)));
        const std::string foreign = "Zyn.Object.Light:1;";
        toolbar_.Send(foreign);
        ASSERT_TRUE(
            velmo::test::Stays([&] { return toolbar_.Slot() == foreign; }, milliseconds(2500)))
            << "a report overwrote a message not yet taken";
    }
};

TEST_F(KvoMailbox, ReportsWaitForAnEmptySlotWhileCommandsAreTakenAtOnce) {
    PlayToTheEndBehindAForeignMessage();
    // The toolbar's next command replaces the foreign message and is taken ahead of
    // the reports that wait.
    Command(velmo::PauseMessage(kTagPlayer));
    const std::size_t before = toolbar_.Taken().size();
    ASSERT_TRUE(toolbar_.WaitFor("State", milliseconds(1000)));
    const std::vector<Report> waited(toolbar_.Taken().begin() + before, toolbar_.Taken().end());
    ASSERT_EQ(waited.size(), 2u) << "only the newest position waits";
    EXPECT_EQ(waited[0].property, "Position");
    EXPECT_GT(waited[0].Milliseconds(), 500);
    EXPECT_EQ(waited[1].value, "Stop");
    Command(velmo::PositionMessage(kTagPlayer, 0));
    EXPECT_LT(SettledPosition(), 800) << "the position command after the end plays again";
}

TEST_F(KvoMailbox, PlayingAgainForgetsTheWaitingEndReport) {
    PlayToTheEndBehindAForeignMessage();
    Command(velmo::PositionMessage(kTagPlayer, 0));
    const auto first = toolbar_.WaitFor([](const Report&) { return true; }, milliseconds(1000));
    ASSERT_TRUE(first);
    EXPECT_EQ(first->property, "Position");
    EXPECT_LT(first->Milliseconds(), 800);
}

TEST_F(KvoMailbox, FilesThatCannotBeOpenedAreReportedAndSkipped) {
    const auto folder = folder_.path() / "a folder.wav";
    std::filesystem::create_directory(folder);
    const auto notMedia = folder_.path() / "notes: 1.2 текст.avi";
    std::ofstream(notMedia) << "not a video at all\n";
    for (const auto& bad : {folder_.path() / "missing: файл.1.wav", folder, notMedia}) {
        Open(bad);
        const auto error = toolbar_.WaitFor("Error", milliseconds(3000));
        ASSERT_TRUE(error) << bad;
        EXPECT_TRUE(error->value.starts_with(bad.filename().string() + ": ")) << error->value;
        EXPECT_GT(error->value.size(), bad.filename().string().size() + 2) << "a reason";
        EXPECT_TRUE(WaitForError(module_, bad.filename().string())) << module_.ErrorOutput();
    }
    EXPECT_NEAR(OpenForLength(Wav("good.wav", milliseconds(1000))), 1000, 5);
    EXPECT_EQ(toolbar_.Taken().size(), 4u) << "three errors and one length, nothing else";
}

TEST_F(KvoMailbox, HostileSlotContentsNeverStopTheModule) {
    for (const std::string& taken : std::vector<std::string>{
             "Kvo.File.Position:abc;", "Kvo.File.Position:99999999999999999999999;",
             "Kvo.File.Position:-9223372036854775808;", "Kvo.File.Position:;",
             "Kvo.File.State:Dance;", "Kvo.File.Open:;", "Kvo.File.Open", "Kvo...:;;;",
             "Kvo.Window.Free", "Kvo." + std::string(60 * 1024, '\xD0')}) {
        Command(taken);
    }
    for (const std::string& left : std::vector<std::string>{
             "kvo.File.State:Play;", "Kvo", "\xFF\xFE\x01 garbage", std::string(60 * 1024, 'K')}) {
        toolbar_.Send(left);
        std::this_thread::sleep_for(milliseconds(100));
        EXPECT_EQ(toolbar_.Slot(), left);
    }
    // A folder in the slot's place, then an oversized value: told once, polling goes on.
    std::filesystem::remove(toolbar_.SlotFile());
    std::filesystem::create_directory(toolbar_.SlotFile());
    ASSERT_TRUE(WaitForError(module_, "Invalid data type for 'coma'"));
    std::filesystem::remove(toolbar_.SlotFile());
    std::ofstream(toolbar_.SlotFile()) << std::string(70 * 1024, 'x');
    std::this_thread::sleep_for(milliseconds(100));
    std::filesystem::remove(toolbar_.SlotFile());

    EXPECT_NEAR(OpenForLength(Wav("tone.wav", milliseconds(1000))), 1000, 5);
    const std::string errors = module_.ErrorOutput();
    EXPECT_EQ(errors.find("Invalid data type"), errors.rfind("Invalid data type")) << errors;
    EXPECT_TRUE(module_.Running());
}

// Idling on the slot, the module keeps taking commands whichever folder of the slot's path is
// removed under it, the config folder itself included, and made again by the next write.
TEST_F(KvoMailbox, TakesCommandsAfterAnyFolderOfTheSlotIsRemoved) {
    Command(velmo::PauseMessage(kTagPlayer));
    const auto config = folder_.path();
    for (const auto& removed : {config, config / "Ulvo", config / "Ulvo" / "Velmo", config}) {
        SCOPED_TRACE(removed);
        std::filesystem::remove_all(removed);
        Command(velmo::PauseMessage(kTagPlayer));
    }
    EXPECT_TRUE(module_.Running());
}

TEST_F(KvoMailbox, WindowFreeEndsTheProcess) {
    OpenForLength(Wav("tone.wav", milliseconds(3000)));
    Command(velmo::WindowFreeMessage(kTagPlayer));
    EXPECT_EQ(module_.WaitForExit(milliseconds(5000)), 0);
}

TEST_F(KvoMailbox, WindowFreeWithNothingOpenEndsTheProcess) {
    Command(velmo::WindowFreeMessage(kTagPlayer));
    EXPECT_EQ(module_.WaitForExit(milliseconds(5000)), 0);
}

TEST_F(KvoMailbox, TerminateSignalEndsItCleanly) {
    OpenForLength(Wav("tone.wav", milliseconds(3000)));
    module_.Terminate();
    EXPECT_EQ(module_.WaitForExit(milliseconds(5000)), 0);
}

// Whether the process has ended; an orphan that nobody reaps stays a zombie.
bool Ended(const std::string& pid) {
    std::ifstream stat("/proc/" + pid + "/stat");
    std::string text;
    std::getline(stat, text);
    const auto state = text.rfind(") ");
    return !stat || (state != std::string::npos && text.substr(state + 2, 1) == "Z");
}

TEST(KvoLifetime, EndsSoonAfterTheProcessThatStartedItIsKilled) {
    TempFolder folder;
    ToolbarSide toolbar(folder.path());
    const auto pidFile = folder.path() / "kvo.pid";
    // A stand-in for the toolbar: it starts the module and stays its parent until killed.
    ChildProcess starter(
        {"/bin/sh", "-c", "\"$0\" & echo $! > \"$1\"; wait", PlayerProgram(), pidFile.string()},
        {"VELMO_KVO_TEST_OUTPUTS=null", "XDG_CONFIG_HOME=" + folder.path().string()});
    const auto wav = folder.path() / "tone.wav";
    WriteSineWav(wav, milliseconds(10000));
    toolbar.Send(velmo::FileOpenMessage(kTagPlayer, wav.string()));
    ASSERT_TRUE(toolbar.WaitFor("Length", milliseconds(5000)));
    std::string pid;
    std::ifstream(pidFile) >> pid;
    ASSERT_FALSE(pid.empty());
    ASSERT_FALSE(Ended(pid));

    starter.Signal(SIGKILL);
    EXPECT_TRUE(velmo::test::Eventually([&] { return Ended(pid); }, milliseconds(2000)))
        << "the module plays on after its toolbar";
    if (!Ended(pid)) {
        ::kill(std::stoi(pid), SIGKILL);
    }
}

}  // namespace
}  // namespace kvo::testing
