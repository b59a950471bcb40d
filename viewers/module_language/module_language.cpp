#include "module_language.h"

#include <QString>
#include <QTranslator>
#include <cerrno>
#include <clocale>
#include <cstdlib>
#include <cstring>

#include "ui_language.h"

namespace velmo {

namespace {

// The user's own locale where it speaks Russian, else any Russian one there is; without one
// the system can only tell its texts in English.
locale_t RussianMessages() {
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(name);
        if (value != nullptr && *value != '\0') {
            if (std::strncmp(value, "ru", 2) == 0) {
                if (const locale_t own =
                        newlocale(LC_MESSAGES_MASK | LC_CTYPE_MASK, value, nullptr)) {
                    return own;
                }
            }
            break;
        }
    }
    return newlocale(LC_MESSAGES_MASK | LC_CTYPE_MASK, "ru_RU.UTF-8", nullptr);
}

// Russian, the texts' own language, until the user's locale is read.
struct Chosen {
    QTranslator english;
    bool translates = false;
    // The messages and the character set the system's texts come in; none: the C locale's.
    locale_t messages = RussianMessages();
};

Chosen& Language() {
    static Chosen chosen;
    return chosen;
}

}  // namespace

void ChooseModuleLanguage() {
    Chosen& chosen = Language();
    if (UserUiLanguage() == UiLanguage::kEnglish) {
        chosen.translates =
            chosen.english.load(QStringLiteral("velmo_modules_en"), QStringLiteral(":/i18n"));
        if (chosen.messages != nullptr) {
            freelocale(chosen.messages);
        }
        chosen.messages = newlocale(LC_MESSAGES_MASK | LC_CTYPE_MASK, "C.UTF-8", nullptr);
    }
    // The system's catalogue is read on first use: now, before a sandbox closes the files.
    SystemErrorText(EACCES);
}

std::string ModuleText(const char* russian) {
    const Chosen& chosen = Language();
    if (!chosen.translates) {
        return russian;
    }
    const QString english = chosen.english.translate("velmo", russian);
    return english.isEmpty() ? std::string(russian) : english.toStdString();
}

std::string Filled(std::string text, std::string_view value) {
    return Filled(std::string_view(text), {value});
}

std::string Filled(std::string_view text, std::initializer_list<std::string_view> values) {
    std::string filled;
    for (std::size_t at = 0; at < text.size(); ++at) {
        const std::size_t place = at + 1 < text.size() && text[at] == '%'
                                      ? static_cast<std::size_t>(text[at + 1] - '1')
                                      : values.size();
        if (place < values.size()) {
            filled += values.begin()[place];
            ++at;
        } else {
            filled += text[at];
        }
    }
    return filled;
}

std::string Counted(std::uint64_t count, std::string one, std::string few, std::string many) {
    if (Language().translates) {
        return count == 1 ? one : many;
    }
    const std::uint64_t last = count % 10;
    const std::uint64_t lastTwo = count % 100;
    if (last == 1 && lastTwo != 11) {
        return one;
    }
    return last >= 2 && last <= 4 && (lastTwo < 12 || lastTwo > 14) ? few : many;
}

std::string SystemErrorText(int error) {
    const locale_t messages = Language().messages;
    return messages != nullptr ? strerror_l(error, messages) : std::strerror(error);
}

}  // namespace velmo
