// The colour swatches of a tool window and the one colour dialog they share: a clicked swatch
// gets a colour held for it, and the window's timer paints the held colour onto it.
#pragma once

#include <cstddef>
#include <functional>
#include <vector>

#include "Tbx/widgets/colors.h"
#include "Tbx/widgets/made_on_first_use.h"

namespace velmo {

class ColorChooser;
class ColorSwatch;

class SwatchColors {
  public:
    SwatchColors() = default;
    // swatches in the order of the window's colour targets; a target past the last is none.
    // makeChooser builds the colour dialog the first time a swatch is clicked.
    SwatchColors(std::function<ColorChooser*()> makeChooser, std::vector<ColorSwatch*> swatches);

    // Runs the colour dialog on target's colour; a confirmed choice becomes held.
    void Choose(std::size_t target, ColorValue& held) const;
    // As the colour dialog comes up, held takes target's own colour; none leaves it alone.
    void Hold(std::size_t target, ColorValue& held) const;
    // Paints held onto target's swatch; false for none.
    bool Paint(std::size_t target, ColorValue held) const;

  private:
    ColorSwatch* Swatch(std::size_t target) const;

    mutable MadeOnFirstUse<ColorChooser> chooser_;
    std::vector<ColorSwatch*> swatches_;
};

}  // namespace velmo
