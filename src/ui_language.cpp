#include "ui_language.h"

#include <cstdlib>
#include <optional>
#include <string_view>

namespace velmo {

namespace {

// "ru_RU.UTF-8@euro" speaks "ru".
std::string_view LanguageOf(std::string_view locale) {
    return locale.substr(0, locale.find_first_of("_.@"));
}

bool IsPlainC(std::string_view locale) {
    const std::string_view language = LanguageOf(locale);
    return language == "C" || language == "POSIX";
}

std::optional<UiLanguage> CatalogueFor(std::string_view locale) {
    const std::string_view language = LanguageOf(locale);
    if (language == "ru") {
        return UiLanguage::kRussian;
    }
    if (language == "en") {
        return UiLanguage::kEnglish;
    }
    return std::nullopt;
}

}  // namespace

UiLanguage UiLanguageFrom(const EnvironmentLookup& lookup) {
    std::string locale;
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        locale = lookup(name);
        if (!locale.empty()) {
            break;
        }
    }
    if (locale.empty() || IsPlainC(locale)) {
        return UiLanguage::kRussian;
    }
    const std::string languages = lookup("LANGUAGE");
    std::string_view rest = languages;
    while (!rest.empty()) {
        const std::size_t colon = rest.find(':');
        if (const auto language = CatalogueFor(rest.substr(0, colon))) {
            return *language;
        }
        rest = colon == std::string_view::npos ? std::string_view() : rest.substr(colon + 1);
    }
    return CatalogueFor(locale).value_or(UiLanguage::kEnglish);
}

UiLanguage UserUiLanguage() {
    return UiLanguageFrom([](const char* name) {
        const char* value = std::getenv(name);
        return std::string(value == nullptr ? "" : value);
    });
}

}  // namespace velmo
