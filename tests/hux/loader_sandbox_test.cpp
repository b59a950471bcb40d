// The loader locks itself in before it reads the file: a taken-over loader can neither open a
// socket, write, start a program, fork nor read outside the model's folders, and a model whose
// game data is linked in from elsewhere still loads with its textures.
#include <poll.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <variant>

#include "landlock_rules.h"
#include "loader_sandbox.h"
#include "model_loader.h"
#include "support/file_text.h"
#include "support/process.h"
#include "support/temp_folder.h"
#include "textured_fixtures.h"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// Installed game data keeps its archives in one place and links them into the game folder.
fs::path LinkedGame(const fs::path& root) {
    const fs::path model = hux::fixture::WriteTexturedFixture("room.bsp", root / "home");
    const fs::path archive = root / "home/game/pak0.pk3";
    fs::create_directories(root / "data");
    fs::rename(archive, root / "data/pak0.pk3");
    fs::create_symlink(root / "data/pak0.pk3", archive);
    return model;
}

std::map<std::string, std::string> Tries(const std::string& report) {
    std::map<std::string, std::string> tries;
    std::istringstream lines(report);
    for (std::string what, verdict; lines >> what >> verdict;) {
        tries[what] = verdict;
    }
    return tries;
}

class LoaderSandbox : public ::testing::Test {
  protected:
    kvo::testing::TempFolder folder_;
};

TEST_F(LoaderSandbox, ALockedInLoaderIsRefusedEverythingButReadingItsOwnFiles) {
    if (hux::LandlockVersion() == 0) {
        GTEST_FAIL() << "this kernel has no Landlock: " << hux::SandboxGaps();
    }
    const fs::path model = LinkedGame(folder_.path());
    const fs::path secret = folder_.path() / "secret.txt";
    std::ofstream(secret) << "the user's own";
    const fs::path report = folder_.path() / "probe.txt";
    {
        kvo::testing::ChildProcess probe(
            {std::getenv("HUX_LOADER_PROBE"), "1073741824", "20", model.string()},
            {"HUX_PROBE_OUTSIDE=" + secret.string()}, report.string());
        ASSERT_EQ(probe.WaitForExit(30s), 0);
    }
    const auto tries = Tries(velmo::test::FileText(report));
    const std::map<std::string, std::string> expected{
        {"read-model", "allowed"},   {"thread", "allowed"},        {"unix-socket", "refused"},
        {"inet-socket", "refused"},  {"write-beside", "refused"},  {"write-model", "refused"},
        {"read-outside", "refused"}, {"write-outside", "refused"}, {"start-program", "refused"},
        {"fork", "refused"}};
    EXPECT_EQ(tries, expected);
    EXPECT_FALSE(fs::exists(model.parent_path() / "written-by-loader"));
}

TEST_F(LoaderSandbox, AModelWhoseArchiveIsALinkLoadsWithItsTexturesThroughTheLoader) {
    const fs::path model = LinkedGame(folder_.path());
    const char* program = std::getenv("HUX_LOADER");
    hux::ModelLoader loader(hux::LoaderSettings{
        program ? program : "hux-loader", hux::LoaderLimits{std::uint64_t{1} << 30, 20s, 30s}});
    loader.Start(model.string());
    pollfd ready{loader.Descriptor(), POLLIN, 0};
    ASSERT_EQ(poll(&ready, 1, 30000), 1);
    const hux::LoadResult result = loader.Finish();
    const auto* loaded = std::get_if<hux::Model>(&result);
    ASSERT_NE(loaded, nullptr) << std::get<hux::LoadFailure>(result).reason;
    const auto blue = hux::fixture::kWallBlue;
    const bool wallFromTheArchive =
        std::any_of(loaded->images.begin(), loaded->images.end(), [&](const hux::Image& image) {
            return image.rgba.size() >= 3 && image.rgba[0] == blue.r && image.rgba[1] == blue.g &&
                   image.rgba[2] == blue.b;
        });
    EXPECT_TRUE(wallFromTheArchive) << "the texture in the linked archive was not read";
}

TEST(LoaderSandboxPlan, ReadsTheGameFolderAndWhereItsLinksLeadButNotTheHome) {
    kvo::testing::TempFolder folder;
    const fs::path model = LinkedGame(folder.path());
    const hux::SandboxPlan plan = hux::PlanFor(model);
    const auto has = [&](const fs::path& path) {
        return std::find(plan.readable.begin(), plan.readable.end(), path) != plan.readable.end();
    };
    EXPECT_TRUE(has(fs::canonical(folder.path() / "home/game")));
    EXPECT_TRUE(has(fs::canonical(folder.path() / "data/pak0.pk3")));
    EXPECT_FALSE(has(fs::canonical(folder.path() / "home")));
    EXPECT_FALSE(has(fs::canonical(folder.path())));
}

}  // namespace
