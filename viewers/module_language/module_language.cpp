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
    if (UserUiLanguage() == UiLanguage::English) {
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
    if (const auto at = text.find("%1"); at != std::string::npos) {
        text.replace(at, 2, value);
    }
    return text;
}

std::string SystemErrorText(int error) {
    const locale_t messages = Language().messages;
    return messages != nullptr ? strerror_l(error, messages) : std::strerror(error);
}

}  // namespace velmo
