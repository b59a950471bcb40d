// Opens the module cannot play: each is told to the toolbar with the system's reason, in a
// report that fits the slot.
#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>

#include "support/desktop_locales.h"
#include "support/module_fixture.h"

namespace kvo::testing {
namespace {

// Root reads past a file's mode; the module gives up that override so that a mode bites.
std::vector<std::string> WithoutReadOverride() {
    if (::geteuid() != 0) {
        return {};
    }
    return {"/usr/bin/setpriv", "--bounding-set=-dac_override,-dac_read_search"};
}

class KvoUnplayable : public KvoModule, public ::testing::WithParamInterface<const char*> {
  protected:
    // The module's reasons and the system's in the toolbar's language.
    KvoUnplayable()
        : KvoModule(LocaleEntries(GetParam(), {"VELMO_KVO_TEST_OUTPUTS=null"}),
                    WithoutReadOverride()) {}
};

TEST_P(KvoUnplayable, EachIsReportedWithWhyInTheUsersLanguageAndTheModulePlaysOn) {
    const std::string locale = GetParam();
    const auto locked = folder_.path() / "locked.wav";
    WriteSineWav(locked, milliseconds(1000));
    std::filesystem::permissions(locked, std::filesystem::perms::none);
    // As long a path as an open command can carry: its report must still fit the slot.
    const std::string longName(255, 'n');
    std::string longPath = folder_.path().string();
    while (longPath.size() < 65'000) {
        longPath += "/" + longName;
    }
    const struct {
        std::string path;
        std::string reason;  // found in the report
    } cases[] = {
        {locked.string(),
         InLanguageOf(locale, "locked.wav: Отказано в доступе", "locked.wav: Permission denied")},
        {"", InLanguageOf(locale, "файл не назван", "no file named")},
        {longPath, InLanguageOf(locale, "Слишком длинное имя файла", "File name too long")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path.substr(0, 80));
        Open(c.path);
        const auto error = toolbar_.WaitFor("Error", milliseconds(3000));
        ASSERT_TRUE(error) << module_.ErrorOutput().substr(0, 300);
        EXPECT_NE(error->value.find(c.reason), std::string::npos) << error->value.substr(0, 300);
        EXPECT_LE(velmo::FileErrorReport(error->value).size(), 64u * 1024u);
    }
    EXPECT_NEAR(OpenForLength(Wav("good.wav", milliseconds(1000))), 1000, 5);
}

// Russian under Russian and C locales, English under the others.
INSTANTIATE_TEST_SUITE_P(Languages, KvoUnplayable,
                         ::testing::Values("ru_RU.UTF-8", "en_US.UTF-8", "C", "de_DE.UTF-8"),
                         LocaleCaseName);

}  // namespace
}  // namespace kvo::testing
