#include "Tbx/widgets/glyph_symbols.h"

#include <QFontDatabase>
#include <array>

namespace velmo {

namespace {

struct SymbolEntry {
    GlyphFont font;
    char16_t code;
    char32_t symbol;
};

constexpr std::array<SymbolEntry, 16> kSymbols{{
    {GlyphFont::kWebdings, u'4', U'\u25B6'},       // play triangle
    {GlyphFont::kWebdings, u';', U'\u23F8'},       // pause bars
    {GlyphFont::kWebdings, u'g', U'\u25A0'},       // stop square
    {GlyphFont::kWebdings, u'9', U'\u23EE'},       // skip to start
    {GlyphFont::kWebdings, u':', U'\u23ED'},       // skip to end
    {GlyphFont::kWebdings, u'r', U'\u2715'},       // close cross
    {GlyphFont::kWebdings, u'0', U'\U0001F5D5'},   // minimise bar
    {GlyphFont::kWebdings, u'5', U'\U0001F5D6'},   // maximise
    {GlyphFont::kWebdings, u'@', U'\u2699'},       // settings
    {GlyphFont::kWebdings, u'q', U'\U0001F501'},   // repeat
    {GlyphFont::kWebdings, u'X', U'\U0001F50A'},   // speaker
    {GlyphFont::kWebdings, u'N', U'\U0001F441'},   // eye: visual settings
    {GlyphFont::kWebdings, u'.', U'\U0001F5BC'},   // framed picture: texturing
    {GlyphFont::kWebdings, u'\u00FC', U'\u2600'},  // sun: environment
    {GlyphFont::kWingdings, u'1', U'\U0001F4C2'},  // open folder
    {GlyphFont::kWingdings, u'<', U'\U0001F4BE'},  // floppy disk
}};

}  // namespace

QString FamilyOf(GlyphFont font) {
    switch (font) {
        case GlyphFont::kWebdings:
            return QStringLiteral("Webdings");
        case GlyphFont::kWingdings:
            return QStringLiteral("Wingdings");
        case GlyphFont::kSegoeMediaCenter:
            return QStringLiteral("Segoe Media Center");
        case GlyphFont::kMsSansSerif:
            break;
    }
    return QStringLiteral("MS Sans Serif");
}

bool IsInstalled(GlyphFont font) {
    return QFontDatabase::hasFamily(FamilyOf(font));
}

QString FallbackText(GlyphFont font, const QString& caption) {
    if (caption.size() != 1) {
        return caption;
    }
    for (const SymbolEntry& entry : kSymbols) {
        if (entry.font == font && entry.code == caption.front().unicode()) {
            return QString::fromUcs4(&entry.symbol, 1);
        }
    }
    return caption;
}

QStringList FallbackSymbolFamilies() {
    return {QStringLiteral("Symbola"), QStringLiteral("Noto Sans Symbols2"),
            QStringLiteral("Noto Sans Symbols"), QStringLiteral("DejaVu Sans")};
}

}  // namespace velmo
