#include "qt_translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

namespace velmo {

namespace {

void Install(const QString& file, const QString& folder) {
    // Owned by the application, so it lives as long as the windows that use it.
    auto* translator = new QTranslator(QCoreApplication::instance());
    if (translator->load(file, folder)) {
        QCoreApplication::installTranslator(translator);
    } else {
        delete translator;
    }
}

}  // namespace

void LoadTranslations(UiLanguage language) {
    switch (language) {
        case UiLanguage::kRussian:
            Install(QStringLiteral("qtbase_ru"),
                    QLibraryInfo::path(QLibraryInfo::TranslationsPath));
            break;
        case UiLanguage::kEnglish:
            Install(QStringLiteral("velmo_en"), QStringLiteral(":/i18n"));
            break;
    }
}

}  // namespace velmo
