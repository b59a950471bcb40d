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
        {"", "", "", "", kRussian},
        {"", "", "", "C", kRussian},
        {"", "", "", "POSIX", kRussian},
        {"", "", "", "C.UTF-8", kRussian},
        {"", "", "", "ru_RU.UTF-8", kRussian},
        {"", "", "", "ru_UA@euro", kRussian},
        {"", "", "", "en_US.UTF-8", kEnglish},
        {"", "", "", "en_GB", kEnglish},
        // A language without a catalogue of its own gets English.
        {"", "", "", "de_DE.UTF-8", kEnglish},
        // LC_ALL before LC_MESSAGES before LANG.
        {"", "en_US.UTF-8", "ru_RU.UTF-8", "ru_RU.UTF-8", kEnglish},
        {"", "", "en_US.UTF-8", "ru_RU.UTF-8", kEnglish},
        {"", "ru_RU.UTF-8", "en_US.UTF-8", "en_US.UTF-8", kRussian},
        {"", "C", "", "en_US.UTF-8", kRussian},
        // LANGUAGE's list comes first, its first language with a catalogue wins.
        {"en", "", "", "ru_RU.UTF-8", kEnglish},
        {"ru:en", "", "", "en_US.UTF-8", kRussian},
        {"de:fr:en_GB", "", "", "ru_RU.UTF-8", kEnglish},
        {"de:ru", "", "", "en_US.UTF-8", kRussian},
        {"de", "", "", "ru_RU.UTF-8", kRussian},
        {"de", "", "", "fr_FR.UTF-8", kEnglish},
        {"::en", "", "", "ru_RU.UTF-8", kEnglish},
        // Under the C locale LANGUAGE is not consulted.
        {"en", "", "", "C", kRussian},
        {"en", "", "", "", kRussian},
        {"en", "POSIX", "", "", kRussian},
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
