// The 3D module under the locales desktops set, decimal comma included: an animated model opens,
// reports its length and plays; failures, the readers' own among them, are told in the user's
// language.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string_view>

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

TEST_P(HuxLocales, FailuresAreToldInTheUsersLanguage) {
    // What is opened (a folder when bytes is empty) and what the module or its loader says of it.
    struct Case {
        const char* name;
        std::string_view bytes;
        const char* russian;
        const char* english;
    };
    using namespace std::string_view_literals;
    const Case cases[] = {
        {"Папка.x", ""sv, "это не файл", "not a file"},
        {"Коробка.md2", "xof 0303txt 0032\n"sv, "это не модель Quake 2", "not a Quake 2 model"},
        {"Обрывок.md2", "IDP2\x08\0\0\0"sv, "файл обрезан", "truncated"},
    };
    for (const Case& one : cases) {
        const auto path = folder_.path() / one.name;
        if (one.bytes.empty()) {
            std::filesystem::create_directory(path);
        } else {
            std::ofstream(path, std::ios::binary)
                .write(one.bytes.data(), static_cast<std::streamsize>(one.bytes.size()));
        }
        toolbar_.Send("Zyn.File.Open:" + path.string() + ";");
        const auto error = toolbar_.WaitFor("Error", milliseconds(10000));
        ASSERT_TRUE(error) << one.name << "\n" << module_.ErrorOutput();
        EXPECT_NE(
            error->value.find(kvo::testing::InLanguageOf(GetParam(), one.russian, one.english)),
            std::string::npos)
            << one.name << ": " << error->value;
    }
}

INSTANTIATE_TEST_SUITE_P(Desktops, HuxLocales, kvo::testing::DesktopLocales(),
                         kvo::testing::LocaleCaseName);

}  // namespace
}  // namespace hux
