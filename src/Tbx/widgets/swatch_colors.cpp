#include "Tbx/widgets/swatch_colors.h"

#include <utility>

#include "Tbx/widgets/color_chooser.h"
#include "Tbx/widgets/color_swatch.h"

namespace velmo {

SwatchColors::SwatchColors(std::function<ColorChooser*()> makeChooser,
                           std::vector<ColorSwatch*> swatches)
    : chooser_(std::move(makeChooser)), swatches_(std::move(swatches)) {}

ColorSwatch* SwatchColors::Swatch(std::size_t target) const {
    return target < swatches_.size() ? swatches_[target] : nullptr;
}

void SwatchColors::Choose(std::size_t target, ColorValue& held) const {
    // The result matters only through the held colour; the timer does the sending.
    if (const auto chosen = chooser_.Get()->Run(swatches_.at(target)->Color())) {
        held = *chosen;
    }
}

void SwatchColors::Hold(std::size_t target, ColorValue& held) const {
    // A cancel must leave the swatch's own colour to be sent.
    if (const ColorSwatch* swatch = Swatch(target)) {
        held = swatch->Color();
    }
}

bool SwatchColors::Paint(std::size_t target, ColorValue held) const {
    ColorSwatch* swatch = Swatch(target);
    if (swatch == nullptr) {
        return false;
    }
    swatch->SetColor(held);
    return true;
}

}  // namespace velmo
