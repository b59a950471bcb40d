// Which language the toolbar speaks, chosen from the user's locale as gettext chooses.
#pragma once

#include <functional>
#include <string>

namespace velmo {

enum class UiLanguage { kRussian, kEnglish };

// The value of an environment variable, empty when unset.
using EnvironmentLookup = std::function<std::string(const char* name)>;

// LANGUAGE's list first, then the locale of LC_ALL, LC_MESSAGES or LANG, the first set of them.
// Russian, the texts' own language, also for the C and POSIX locales, under which LANGUAGE is
// not consulted; English for every language without a catalogue of its own.
UiLanguage UiLanguageFrom(const EnvironmentLookup& lookup);

// The same, read from this process's environment.
UiLanguage UserUiLanguage();

}  // namespace velmo
