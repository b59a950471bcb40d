// The toolbar's labels as the form defines them: place, caption, font, colours, state and hint.
#pragma once

#include <QRect>
#include <QString>
#include <span>

#include "Tbx/state/toolbar_state.h"
#include "Tbx/widgets/colors.h"
#include "Tbx/widgets/glyph_symbols.h"

namespace velmo {

struct LabelSpec {
    const char* name;
    QRect bounds;
    const char16_t* caption;
    GlyphFont font;
    int pixelSize;
    bool bold;
    ColorValue startColor;
    bool enabled;
    bool visible;
    const char* hint;  // the Russian source text of its translation; empty: no tooltip
    bool hovers;       // has enter and leave handlers
    ColorValue enterColor;
    ColorValue leaveColor;  // the resting colour, before the state rules below
};

// The labels in drawing order, bottom to top.
std::span<const LabelSpec> ToolbarLabels();

// The label's resting colour as the toolbar's state has it now: stop rests red while stopped,
// repeat olive while off, mute red while muted.
ColorValue LeaveColorOf(const LabelSpec& label, const ToolbarState& state);

}  // namespace velmo
