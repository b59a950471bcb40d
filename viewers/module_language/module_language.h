// The language the modules give their reasons in: the toolbar's, chosen from the user's locale by
// the same rule, with the system's own error texts in it too.
#pragma once

#include <string>
#include <string_view>

namespace velmo {

// Reads the user's locale once, at start-up; until then every text is in Russian.
void ChooseModuleLanguage();

// The text in the chosen language; russian is its source as the code writes it (UTF-8).
std::string ModuleText(const char* russian);

// text with its "%1" replaced by value.
std::string Filled(std::string text, std::string_view value);

// The system's reason for the errno value error, in the chosen language.
std::string SystemErrorText(int error);

}  // namespace velmo
