// The symbol fonts of the toolbar's buttons and, where a font is missing, a Unicode symbol of
// the same meaning for each glyph.
#pragma once

#include <QString>
#include <QStringList>

namespace velmo {

enum class GlyphFont { kWebdings, kWingdings, kSegoeMediaCenter, kMsSansSerif };

// The family to ask for.
QString FamilyOf(GlyphFont font);

// True when the family is installed, so the caption can be drawn as it is.
bool IsInstalled(GlyphFont font);

// What to draw for caption in font when the font itself is missing: a symbol for the
// glyph fonts, the caption unchanged for text fonts.
QString FallbackText(GlyphFont font, const QString& caption);

// The families to draw fallback symbols with, best first.
QStringList FallbackSymbolFamilies();

}  // namespace velmo
