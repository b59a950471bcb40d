// The colour dialog of a tool window: Qt's own chooser, run modally, with sixteen custom colours
// that belong to this chooser alone and change only when the user confirms.
#pragma once

#include <QColorDialog>
#include <array>
#include <optional>

#include "Tbx/widgets/colors.h"

namespace velmo {

class ColorChooser : public QColorDialog {
    Q_OBJECT

  public:
    explicit ColorChooser(QWidget* parent);

    // Runs modally, opening on initial; the chosen colour when the user confirms.
    std::optional<ColorValue> Run(ColorValue initial);

  Q_SIGNALS:
    // NOLINTBEGIN(readability-identifier-naming): Qt's names for signals
    // The dialog window has come up.
    void shown();
    // NOLINTEND(readability-identifier-naming)

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    static constexpr int kCustomCount = 16;
    // An empty custom slot shows white, as in a fresh chooser.
    std::array<QRgb, kCustomCount> customColors_;
};

}  // namespace velmo
