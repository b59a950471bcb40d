// Drives the colour swatches of a tool window from a form test: a click on a swatch and what is
// done in the colour dialog it opens.
#pragma once

#include <QColorDialog>
#include <QTest>

#include "Tbx/widgets/color_swatch.h"
#include "support/dialog_slot.h"
#include "support/modal_dialog.h"

namespace velmo::testing {

// Longer than four ticks of a colour dialog's timer.
constexpr int kSeveralTicksMs = 1100;

inline ColorSwatch* SwatchOf(QWidget& form, const QString& name) {
    return form.findChild<ColorSwatch*>(name);
}

// Clicks a swatch; the colour dialog that opens is confirmed on chosen, or cancelled when chosen
// is invalid.
inline void ChooseColor(QWidget& form, const QString& swatch, const QColor& chosen) {
    WhenModal<QColorDialog>([chosen](QColorDialog* dialog) {
        if (chosen.isValid()) {
            dialog->setCurrentColor(chosen);
            dialog->accept();
        } else {
            dialog->reject();
        }
    });
    QTest::mouseClick(SwatchOf(form, swatch), Qt::LeftButton);
}

// Empties the slot before each of the next ticks and waits for each to write command again.
inline void VerifyResentOnTicks(DialogSlot& slot, const QString& command, int ticks) {
    for (int tick = 0; tick < ticks; ++tick) {
        slot.Take();
        QCOMPARE(slot.WaitFor(command), command);
    }
}

// What a tick sent while the colour dialog was up, and the colour the dialog came up on.
struct SentWhileOpen {
    QString sent;
    QColor offered;
};

// Clicks a swatch and, while the colour dialog that opens shows blue, empties the slot and waits
// for a tick to write expected; then cancels.
inline SentWhileOpen SendWhileOpen(DialogSlot& slot, QWidget& form, const QString& swatch,
                                   const QString& expected) {
    SentWhileOpen seen;
    WhenModal<QColorDialog>([&](QColorDialog* dialog) {
        seen.offered = dialog->currentColor();
        dialog->setCurrentColor(QColor(0, 0, 255));
        slot.Take();
        seen.sent = slot.WaitFor(expected);
        dialog->reject();
    });
    QTest::mouseClick(SwatchOf(form, swatch), Qt::LeftButton);
    return seen;
}

// Clicks a swatch and, in the colour dialog, notes the first custom colour, then puts a new one
// there as the user's "add to custom colours" does, and confirms or cancels.
inline QColor VisitCustomColors(QWidget& form, const QString& swatch, const QColor& added,
                                bool confirm) {
    QColor seen;
    WhenModal<QColorDialog>([&](QColorDialog* dialog) {
        seen = QColorDialog::customColor(0);
        QColorDialog::setCustomColor(0, added);
        confirm ? dialog->accept() : dialog->reject();
    });
    QTest::mouseClick(SwatchOf(form, swatch), Qt::LeftButton);
    return seen;
}

}  // namespace velmo::testing
