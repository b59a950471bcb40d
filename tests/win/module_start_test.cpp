// Starting modules on Windows: the path itself at start-up, the modules folder at a switch.
#include <gtest/gtest.h>

#include <filesystem>
#include <system_error>

#include "platform/module_start.h"
#include "win_test_support.h"

namespace {

namespace fs = std::filesystem;
using velmo::test::Utf8;

bool SameFolder(const std::string& reported, const fs::path& expected) {
    std::error_code error;
    return fs::equivalent(velmo::test::PathFromUtf8(reported), expected, error);
}

// AppDir holds a space, and a decoy sits where a start that splits the path at that space
// would look first: <scratch>\Velmo.exe for <scratch>\Velmo Test\modules\Kvo.exe.
class ModuleStartTest : public ::testing::Test {
  protected:
    void SetUp() override {
        const fs::path probe = velmo::test::ProgramFolder() / L"marker_probe.exe";
        fs::create_directories(modules_);
        fs::copy_file(probe, modules_ / L"Kvo.exe");
        fs::copy_file(probe, scratch_.path() / L"Velmo.exe");
    }

    void ExpectNoDecoy() const {
        EXPECT_FALSE(fs::exists(scratch_.path() / L"Velmo.marker"))
            << "the decoy at the truncated path was started";
    }

    velmo::test::ScratchFolder scratch_;
    const fs::path appDir_ = scratch_.path() / L"Velmo Test";
    const fs::path modules_ = appDir_ / L"modules";
};

TEST_F(ModuleStartTest, StartModuleRunsThePathWithItsSpaceInTheCallersFolder) {
    // The toolbar's own folder, named outside the ANSI code page, is what the module inherits.
    const fs::path toolbarFolder = scratch_.path() / L"Панель 工具 🚀";
    fs::create_directories(toolbarFolder);
    velmo::test::CurrentDirectoryScope inFolder(toolbarFolder);
    ASSERT_TRUE(SameFolder(velmo::CurrentDirectory(), toolbarFolder)) << velmo::CurrentDirectory();

    velmo::StartModule(Utf8(modules_ / L"Kvo.exe"));

    const auto marker = velmo::test::WaitForFile(modules_ / L"Kvo.marker");
    ExpectNoDecoy();
    ASSERT_TRUE(marker) << "the module did not start";
    EXPECT_TRUE(SameFolder(*marker, toolbarFolder)) << *marker;
}

TEST_F(ModuleStartTest, StartModuleInRunsTheModuleInTheModulesFolder) {
    const std::string folder = velmo::ModulesFolder(Utf8(appDir_));
    ASSERT_EQ(folder.back(), '\\');

    velmo::StartModuleIn(Utf8(modules_ / L"Kvo.exe"), folder);

    const auto marker = velmo::test::WaitForFile(modules_ / L"Kvo.marker");
    ExpectNoDecoy();
    ASSERT_TRUE(marker) << "the module did not start";
    EXPECT_TRUE(SameFolder(*marker, modules_)) << *marker;
}

// A missing module throws nothing: the start hands up its path and the system's reason.
TEST_F(ModuleStartTest, AMissingModuleIsNoError) {
    const std::string missing = Utf8(modules_ / L"Hux.exe");
    velmo::ModuleStart starts[2];
    EXPECT_NO_THROW(starts[0] = velmo::StartModule(missing));
    EXPECT_NO_THROW(starts[1] = velmo::StartModuleIn(missing, velmo::ModulesFolder(Utf8(appDir_))));
    for (const velmo::ModuleStart& start : starts) {
        EXPECT_TRUE(start.Failed());
        EXPECT_EQ(start.failedPath, missing);
        EXPECT_FALSE(start.reason.ends_with('.')) << start.reason;
        EXPECT_FALSE(start.process.Running());
    }
}

}  // namespace
