#include "Tbx/widgets/color_chooser.h"

#include <QShowEvent>

namespace velmo {

ColorChooser::ColorChooser(QWidget* parent) : QColorDialog(parent) {
    setOption(QColorDialog::DontUseNativeDialog);
    customColors_.fill(qRgb(255, 255, 255));
}

std::optional<ColorValue> ColorChooser::Run(ColorValue initial) {
    // Qt keeps one set of custom colours for the whole process; every chooser brings its own.
    for (int i = 0; i < kCustomCount; ++i) {
        QColorDialog::setCustomColor(i, QColor::fromRgb(customColors_[std::size_t(i)]));
    }
    setCurrentColor(ToQColor(initial));
    if (exec() != QDialog::Accepted) {
        return std::nullopt;
    }
    for (int i = 0; i < kCustomCount; ++i) {
        customColors_[std::size_t(i)] = QColorDialog::customColor(i).rgb();
    }
    return FromQColor(selectedColor());
}

void ColorChooser::showEvent(QShowEvent* event) {
    QColorDialog::showEvent(event);
    // A window restored from the taskbar is not the dialog coming up again.
    if (!event->spontaneous()) {
        Q_EMIT shown();
    }
}

}  // namespace velmo
