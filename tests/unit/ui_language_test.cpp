// The toolbar's language from the user's locale variables, in gettext's order of precedence.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "ui_language.h"

namespace velmo {
namespace {

struct LocaleCase {
    const char* language;  // LANGUAGE
    const char* all;       // LC_ALL
    const char* messages;  // LC_MESSAGES
    const char* lang;      // LANG
    UiLanguage expected;
};

TEST(UiLanguage, FollowsTheLocaleVariablesAsGettextDoes) {
    using enum UiLanguage;
    const LocaleCase cases[] = {
        {"", "", "", "", Russian},
        {"", "", "", "C", Russian},
        {"", "", "", "POSIX", Russian},
        {"", "", "", "C.UTF-8", Russian},
        {"", "", "", "ru_RU.UTF-8", Russian},
        {"", "", "", "ru_UA@euro", Russian},
        {"", "", "", "en_US.UTF-8", English},
        {"", "", "", "en_GB", English},
        // A language without a catalogue of its own gets English.
        {"", "", "", "de_DE.UTF-8", English},
        // LC_ALL before LC_MESSAGES before LANG.
        {"", "en_US.UTF-8", "ru_RU.UTF-8", "ru_RU.UTF-8", English},
        {"", "", "en_US.UTF-8", "ru_RU.UTF-8", English},
        {"", "ru_RU.UTF-8", "en_US.UTF-8", "en_US.UTF-8", Russian},
        {"", "C", "", "en_US.UTF-8", Russian},
        // LANGUAGE's list comes first, its first language with a catalogue wins.
        {"en", "", "", "ru_RU.UTF-8", English},
        {"ru:en", "", "", "en_US.UTF-8", Russian},
        {"de:fr:en_GB", "", "", "ru_RU.UTF-8", English},
        {"de:ru", "", "", "en_US.UTF-8", Russian},
        {"de", "", "", "ru_RU.UTF-8", Russian},
        {"de", "", "", "fr_FR.UTF-8", English},
        {"::en", "", "", "ru_RU.UTF-8", English},
        // Under the C locale LANGUAGE is not consulted.
        {"en", "", "", "C", Russian},
        {"en", "", "", "", Russian},
        {"en", "POSIX", "", "", Russian},
    };
    for (const LocaleCase& c : cases) {
        const std::map<std::string, std::string> environment = {{"LANGUAGE", c.language},
                                                                {"LC_ALL", c.all},
                                                                {"LC_MESSAGES", c.messages},
                                                                {"LANG", c.lang}};
        const UiLanguage language =
            UiLanguageFrom([&environment](const char* name) { return environment.at(name); });
        EXPECT_EQ(language, c.expected) << "LANGUAGE=" << c.language << " LC_ALL=" << c.all
                                        << " LC_MESSAGES=" << c.messages << " LANG=" << c.lang;
    }
}

}  // namespace
}  // namespace velmo
