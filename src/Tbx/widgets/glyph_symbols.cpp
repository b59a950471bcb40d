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
    {GlyphFont::Webdings, u'4', U'\u25B6'},       // play triangle
    {GlyphFont::Webdings, u';', U'\u23F8'},       // pause bars
    {GlyphFont::Webdings, u'g', U'\u25A0'},       // stop square
    {GlyphFont::Webdings, u'9', U'\u23EE'},       // skip to start
    {GlyphFont::Webdings, u':', U'\u23ED'},       // skip to end
    {GlyphFont::Webdings, u'r', U'\u2715'},       // close cross
    {GlyphFont::Webdings, u'0', U'\U0001F5D5'},   // minimise bar
    {GlyphFont::Webdings, u'5', U'\U0001F5D6'},   // maximise
    {GlyphFont::Webdings, u'@', U'\u2699'},       // settings
    {GlyphFont::Webdings, u'q', U'\U0001F501'},   // repeat
    {GlyphFont::Webdings, u'X', U'\U0001F50A'},   // speaker
    {GlyphFont::Webdings, u'N', U'\U0001F441'},   // eye: visual settings
    {GlyphFont::Webdings, u'.', U'\U0001F5BC'},   // framed picture: texturing
    {GlyphFont::Webdings, u'\u00FC', U'\u2600'},  // sun: environment
    {GlyphFont::Wingdings, u'1', U'\U0001F4C2'},  // open folder
    {GlyphFont::Wingdings, u'<', U'\U0001F4BE'},  // floppy disk
}};

}  // namespace

QString FamilyOf(GlyphFont font) {
    switch (font) {
        case GlyphFont::Webdings:
            return QStringLiteral("Webdings");
        case GlyphFont::Wingdings:
            return QStringLiteral("Wingdings");
        case GlyphFont::SegoeMediaCenter:
            return QStringLiteral("Segoe Media Center");
        case GlyphFont::MsSansSerif:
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
