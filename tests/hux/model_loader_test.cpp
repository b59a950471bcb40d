// Loading in the loader process: results come back, failures and limits become reasons, the
// newest open wins, and no process is left behind.
#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <variant>

#include "model_fixtures.h"
#include "model_loader.h"
#include "model_shape.h"
#include "support/file_text.h"
#include "support/temp_folder.h"
#include "support/waiting.h"

namespace {

using namespace std::chrono_literals;

constexpr hux::LoaderLimits kRoomy{std::uint64_t{2} << 30, 20s, 30s};

hux::LoaderSettings Settings(hux::LoaderLimits limits = kRoomy, std::string program = {}) {
    const char* loader = std::getenv("HUX_LOADER");
    return {program.empty() ? std::string(loader ? loader : "hux-loader") : program, limits};
}

// The finished load, or nothing when its descriptor did not become readable in time.
std::optional<hux::LoadResult> Await(hux::ModelLoader& loader,
                                     std::chrono::milliseconds bound = 30s) {
    pollfd ready{loader.Descriptor(), POLLIN, 0};
    if (ready.fd < 0 || poll(&ready, 1, static_cast<int>(bound.count())) != 1) {
        return std::nullopt;
    }
    return loader.Finish();
}

std::string ReasonOf(const std::optional<hux::LoadResult>& result) {
    if (!result) {
        return "(no answer in time)";
    }
    const auto* failure = std::get_if<hux::LoadFailure>(&*result);
    return failure ? failure->reason : "(loaded)";
}

// Processes this test started and has not reaped, over all its threads.
std::vector<std::string> Children() {
    std::vector<std::string> children;
    for (const auto& task : std::filesystem::directory_iterator("/proc/self/task")) {
        std::ifstream in(task.path() / "children");
        for (std::string pid; in >> pid;) {
            children.push_back(pid);
        }
    }
    return children;
}

// An abandoned load is reaped by its own thread, soon after, not by the one that abandons it.
bool AllReaped() {
    return velmo::test::Eventually([] { return Children().empty(); }, std::chrono::seconds(3));
}

class ModelLoading : public ::testing::Test {
  protected:
    std::string Fixture(const std::string& name, const std::string& as = {}) const {
        const std::string path = (folder_.path() / (as.empty() ? name : as)).string();
        hux::fixture::WriteFixture(name, path);
        return path;
    }

    // A stand-in loader program: a shell script run with the loader's arguments.
    std::string Script(const std::string& name, const std::string& body) const {
        const std::string path = (folder_.path() / name).string();
        std::ofstream(path) << "#!/bin/sh\n" << body << "\n";
        chmod(path.c_str(), 0755);
        return path;
    }

    kvo::testing::TempFolder folder_;
};

TEST_F(ModelLoading, EveryKindComesBackAsItLoadsInProcess) {
    hux::ModelLoader loader(Settings());
    for (std::string_view name : hux::fixture::FixtureNames()) {
        const std::string path = Fixture(std::string(name));
        loader.Start(path);
        const std::optional<hux::LoadResult> result = Await(loader);
        ASSERT_TRUE(result && std::holds_alternative<hux::Model>(*result))
            << name << ": " << ReasonOf(result);
        const auto& model = std::get<hux::Model>(*result);
        const auto local = std::get<hux::Model>(hux::LoadModelFile(path));
        EXPECT_EQ(model.name, local.name);
        EXPECT_EQ(hux::testing::Triangles(model), hux::testing::Triangles(local)) << name;
        EXPECT_EQ(hux::testing::Frames(model), hux::testing::Frames(local)) << name;
        EXPECT_EQ(model.meshes.front().positions, local.meshes.front().positions) << name;
        EXPECT_EQ(loader.Descriptor(), -1) << "nothing loads after the result was taken";
    }
    EXPECT_TRUE(AllReaped());
}

TEST_F(ModelLoading, FailuresComeBackAsReasonsAndTheLoaderGoesOn) {
    hux::ModelLoader loader(Settings());
    std::ofstream((folder_.path() / "empty.md3").string());
    const std::string fifo = (folder_.path() / "pipe.md3").string();
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    const std::pair<std::string, std::string> cases[] = {
        {fifo, "это не файл"},
        {(folder_.path() / "missing.x").string(), "Нет такого файла или каталога"},
        {(folder_.path() / "empty.md3").string(), "пустой файл"},
        {Fixture("box.x", "box.md2"), "это не модель Quake 2"},
        {Fixture("box.x", "box.obj"), "это модель незнакомого вида"},
    };
    for (const auto& [path, reason] : cases) {
        loader.Start(path);
        EXPECT_EQ(ReasonOf(Await(loader)), reason) << path;
    }
    loader.Start(Fixture("walking.md2"));
    EXPECT_EQ(ReasonOf(Await(loader)), "(loaded)");
}

// The same model loads under roomy limits: only the tiny limit makes it unreadable.
TEST_F(ModelLoading, AModelBeyondTheMemoryLimitIsTooLarge) {
#ifdef __SANITIZE_ADDRESS__
    GTEST_SKIP() << "a sanitised loader has no memory limit";
#endif
    const std::string heavy = Fixture("heavy.md2");
    hux::ModelLoader tight(Settings({1 << 20, 20s, 30s}));
    tight.Start(heavy);
    EXPECT_EQ(ReasonOf(Await(tight)), "слишком велик для загрузки");
    hux::ModelLoader roomy(Settings());
    roomy.Start(heavy);
    EXPECT_EQ(ReasonOf(Await(roomy)), "(loaded)");
}

// A user's own lower limit, as `ulimit -v` sets it, is kept rather than failing every load.
TEST_F(ModelLoading, ModelsLoadUnderALowerInheritedMemoryLimit) {
#ifdef __SANITIZE_ADDRESS__
    GTEST_SKIP() << "a sanitised loader cannot start under a memory limit";
#endif
    const char* real = std::getenv("HUX_LOADER");
    ASSERT_NE(real, nullptr);
    const std::string limited =
        Script("limited", std::string("ulimit -v 3000000\nexec '") + real + "' \"$@\"");
    hux::ModelLoader loader(Settings({std::uint64_t{4} << 30, 20s, 30s}, limited));
    for (const char* name : {"walking.md2", "box.x"}) {
        loader.Start(Fixture(name));
        EXPECT_EQ(ReasonOf(Await(loader)), "(loaded)") << name;
    }
}

TEST_F(ModelLoading, ALoaderPastTheWallClockIsKilledAndReaped) {
    hux::ModelLoader loader(
        Settings({kRoomy.memoryBytes, 20s, 300ms}, Script("stuck", "exec sleep 60")));
    const auto started = std::chrono::steady_clock::now();
    loader.Start(Fixture("box.x"));
    EXPECT_EQ(ReasonOf(Await(loader, 10s)), "загрузка длилась слишком долго");
    EXPECT_LT(std::chrono::steady_clock::now() - started, 5s);
    EXPECT_TRUE(AllReaped());
}

TEST_F(ModelLoading, ALoaderPastItsCpuTimeIsTooSlow) {
    hux::ModelLoader loader(Settings({kRoomy.memoryBytes, 1s, 30s},
                                     Script("spinning", "ulimit -t \"$2\"\nwhile :; do :; done")));
    loader.Start(Fixture("box.x"));
    EXPECT_EQ(ReasonOf(Await(loader)), "загрузка длилась слишком долго");
}

TEST_F(ModelLoading, BrokenLoadersAreReported) {
    const std::pair<std::string, std::string> cases[] = {
        {Script("crashing", "kill -SEGV $$"), "импорт завершился аварийно"},
        {Script("failing", "exit 1"), "загрузчик завершился с ошибкой"},
        {Script("babbling", "echo hello"),
         "ответ загрузчика не читается: ответ загрузчика оборвался"},
        {Script("flooding", "exec cat /dev/zero"),
         "ответ загрузчика не читается: ответ загрузчика оборвался"},
        {Script("boasting",
                "printf '\\377\\377\\377\\377\\377\\377\\377\\177'\nexec cat /dev/zero"),
         "слишком велик для загрузки"},
        {(folder_.path() / "no loader").string(), "загрузчик не запустился"},
    };
    // An answer announcing more than the loader's memory limit is refused unread.
    for (const auto& [program, reason] : cases) {
        hux::ModelLoader loader(Settings({std::uint64_t{16} << 20, 20s, 30s}, program));
        loader.Start(Fixture("box.x"));
        EXPECT_EQ(ReasonOf(Await(loader)), reason) << program;
    }
    EXPECT_TRUE(AllReaped());
}

// A loader that has been taken over answers what no import gives: the module refuses it and
// loads the next file.
TEST_F(ModelLoading, AnAnswerThatBreaksTheModelsPromisesIsRefused) {
    const char* standIn = std::getenv("HUX_STAND_IN_LOADER");
    ASSERT_NE(standIn, nullptr);
    const std::pair<std::string, std::string> cases[] = {
        {"corner.md2", "ответ загрузчика не читается: вершина треугольника вне диапазона"},
        {"infinite.x", "ответ загрузчика не читается: испорченные координаты"},
        {"frame.md3", "ответ загрузчика не читается: размер кадра не совпадает с его сеткой"},
        {"count.3ds", "ответ загрузчика не читается: ответ загрузчика оборвался"},
        {"budget.bsp", "слишком велик для загрузки"},
    };
    for (const auto& [name, reason] : cases) {
        hux::ModelLoader loader(Settings(kRoomy, standIn));
        loader.Start((folder_.path() / name).string());
        EXPECT_EQ(ReasonOf(Await(loader)), reason) << name;
        loader.Start((folder_.path() / "sound.x").string());
        EXPECT_EQ(ReasonOf(Await(loader)), "(loaded)") << "after " << name;
    }
    EXPECT_TRUE(AllReaped());
}

TEST_F(ModelLoading, TheNewestStartWins) {
    const char* real = std::getenv("HUX_LOADER");
    ASSERT_NE(real, nullptr);
    // Loads of a "slow" file never end by themselves.
    const std::string program =
        Script("slow-or-real", std::string("case \"$3\" in *slow*) exec sleep 60;; esac\nexec '") +
                                   real + "' \"$@\"");
    hux::ModelLoader loader(Settings(kRoomy, program));
    loader.Start(Fixture("walking.md3", "slow.md3"));
    loader.Start(Fixture("walking.md2"));
    const std::optional<hux::LoadResult> result = Await(loader, 10s);
    ASSERT_TRUE(result && std::holds_alternative<hux::Model>(*result)) << ReasonOf(result);
    EXPECT_EQ(std::get<hux::Model>(*result).name, "walking.md2");
    EXPECT_TRUE(AllReaped());
}

TEST_F(ModelLoading, AnAbandonedLoaderLeavesNoProcess) {
    {
        hux::ModelLoader loader(Settings(kRoomy, Script("stuck", "exec sleep 60")));
        loader.Start(Fixture("box.x"));
        EXPECT_NE(loader.Descriptor(), -1);
        std::this_thread::sleep_for(100ms);
    }
    EXPECT_TRUE(AllReaped());
}

TEST_F(ModelLoading, TheLoaderInheritsNoDescriptorOfTheModule) {
    const std::string marker = (folder_.path() / "marker").string();
    const int open = ::open(marker.c_str(), O_CREAT | O_WRONLY, 0644);  // not close-on-exec
    ASSERT_GE(open, 0);
    const std::string listing = (folder_.path() / "listing").string();
    hux::ModelLoader loader(
        Settings(kRoomy, Script("lister", "ls -l /proc/$$/fd > '" + listing + "'")));
    loader.Start(Fixture("box.x"));
    Await(loader);
    close(open);
    const std::string text = velmo::test::FileText(listing);
    EXPECT_FALSE(text.empty());
    EXPECT_EQ(text.find("marker"), std::string::npos) << text;
}

TEST_F(ModelLoading, NothingLoadsBeforeAStart) {
    hux::ModelLoader loader(Settings());
    EXPECT_EQ(loader.Descriptor(), -1);
}

}  // namespace
