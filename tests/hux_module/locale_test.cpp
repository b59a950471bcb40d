// The 3D module under the locales desktops set, decimal comma included: an animated model opens,
// reports its length and plays; a failure is told in the user's language.
#include <gtest/gtest.h>

#include "support/desktop_locales.h"
#include "support/hux_run.h"
#include "support/models.h"
#include "support/temp_folder.h"
#include "support/toolbar_side.h"

namespace hux {
namespace {

using kvo::testing::Report;
using std::chrono::milliseconds;

class HuxLocales : public ::testing::TestWithParam<const char*> {
  protected:
    kvo::testing::TempFolder folder_;
    kvo::testing::ToolbarSide toolbar_{folder_.path()};
    testing::HuxRun module_{
        folder_.path(),
        testing::ModuleProgram(),
        {std::string("LANG=") + GetParam(), std::string("LC_ALL=") + GetParam()}};
};

TEST_P(HuxLocales, AnAnimatedModelReportsItsLengthAndPlays) {
    const auto file = folder_.path() / "Модель é.x";
    testing::WriteCubeX(file, 1.5);
    toolbar_.Send("Zyn.File.Open:" + file.string() + ";");
    const auto length = toolbar_.WaitFor("Length", milliseconds(10000));
    ASSERT_TRUE(length) << module_.ErrorOutput();
    EXPECT_NEAR(length->Milliseconds(), 1500, 100);
    const auto position = toolbar_.WaitFor(
        [](const Report& report) { return IsPosition(report) && report.Milliseconds() > 0; },
        milliseconds(4000));
    EXPECT_TRUE(position) << module_.ErrorOutput();
}

TEST_P(HuxLocales, AFailureIsToldInTheUsersLanguage) {
    const auto folder = folder_.path() / "Папка.x";
    std::filesystem::create_directory(folder);
    toolbar_.Send("Zyn.File.Open:" + folder.string() + ";");
    const auto error = toolbar_.WaitFor("Error", milliseconds(10000));
    ASSERT_TRUE(error) << module_.ErrorOutput();
    EXPECT_NE(
        error->value.find(kvo::testing::InLanguageOf(GetParam(), "это не файл", "not a file")),
        std::string::npos)
        << error->value;
}

INSTANTIATE_TEST_SUITE_P(Desktops, HuxLocales, kvo::testing::DesktopLocales(),
                         kvo::testing::LocaleCaseName);

}  // namespace
}  // namespace hux
