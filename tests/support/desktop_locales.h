// Test support: the locales desktops set, decimal comma included, as a table of cases.
#pragma once

#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <vector>

namespace kvo::testing {

inline auto DesktopLocales() {
    return ::testing::Values("C.UTF-8", "en_US.UTF-8", "ru_RU.UTF-8", "de_DE.UTF-8");
}

// "de_DE.UTF-8" as the case's name "deDEUTF8".
inline std::string LocaleCaseName(const ::testing::TestParamInfo<const char*>& param_info) {
    std::string name = param_info.param;
    std::erase_if(name, [](char c) { return std::isalnum(static_cast<unsigned char>(c)) == 0; });
    return name;
}

// The product speaks Russian under Russian locales and under C and POSIX, English otherwise.
inline bool SpeaksRussian(const std::string& locale) {
    return locale.starts_with("ru") || locale == "C" || locale.starts_with("C.") ||
           locale == "POSIX";
}

// What the user reads under locale, given in both languages.
inline std::string InLanguageOf(const std::string& locale, const std::string& russian,
                                const std::string& english) {
    return SpeaksRussian(locale) ? russian : english;
}

// LANG and LC_ALL as a desktop sets them, after the others.
inline std::vector<std::string> LocaleEntries(const std::string& locale,
                                              std::vector<std::string> others = {}) {
    others.push_back("LANG=" + locale);
    others.push_back("LC_ALL=" + locale);
    return others;
}

}  // namespace kvo::testing
