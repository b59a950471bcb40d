// The toolbar's texts and Qt's own (the standard dialogs' titles, buttons and labels) in one
// language.
#pragma once

#include "ui_language.h"

namespace velmo {

// Russian is the texts' own language and needs only Qt's translation (Debian:
// qt6-translations-l10n; without it Qt's dialogs keep their English). English takes the
// toolbar's English catalogue, built into the program, and Qt as it is.
void LoadTranslations(UiLanguage language);

}  // namespace velmo
