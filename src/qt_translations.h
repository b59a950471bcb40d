// Qt's own texts (the standard dialogs' buttons and labels) in the user's language.
#pragma once

#include <QLocale>

namespace velmo {

// Installs Qt's translation for locale on the running application, where one is installed on
// the system (Debian: qt6-translations-l10n); otherwise Qt keeps its English. The toolbar's
// own captions are not Qt's and stay as they are.
void LoadQtTranslations(const QLocale& locale = QLocale::system());

}  // namespace velmo
