// The language the modules give their reasons in: the toolbar's, chosen from the user's locale by
// the same rule, with the system's own error texts in it too.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace velmo {

// Reads the user's locale once, at start-up; until then every text is in Russian.
void ChooseModuleLanguage();

// The text in the chosen language; russian is its source as the code writes it (UTF-8).
std::string ModuleText(const char* russian);

// text with its "%1" replaced by value.
std::string Filled(std::string text, std::string_view value);

// text with each "%1" ... "%9" replaced by the value of that place.
std::string Filled(std::string_view text, std::initializer_list<std::string_view> values);

// Of the texts for one, a few and many of a thing (1, 2-4 and 5-20 in Russian: 21 takes one), the
// one that agrees with count in the chosen language; each comes translated already.
std::string Counted(std::uint64_t count, std::string one, std::string few, std::string many);

// The system's reason for the errno value error, in the chosen language.
std::string SystemErrorText(int error);

}  // namespace velmo
