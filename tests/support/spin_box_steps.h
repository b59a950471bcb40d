// A table-driven case for the step spin boxes of a tool window: one key in a box set to a start
// value, the value after it and what the slot then holds.
#pragma once

#include <QSpinBox>
#include <QTest>

#include "support/dialog_slot.h"

namespace velmo::testing {

// The columns a spin box step case fills, for its _data function.
inline void AddSpinStepColumns() {
    QTest::addColumn<QString>("box");
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("after");
    QTest::addColumn<QString>("command");  // empty: nothing written
}

// Runs the current row's case on form.
inline void VerifySpinStep(QWidget& form, DialogSlot& slot) {
    QFETCH(QString, box);
    QFETCH(int, start);
    QFETCH(int, key);
    QFETCH(int, after);
    QFETCH(QString, command);
    auto* spin = form.findChild<QSpinBox*>(box);
    spin->setValue(start);
    slot.Take();

    QTest::keyClick(spin, Qt::Key(key));
    QCOMPARE(spin->value(), after);
    QCOMPARE(slot.Text(), command);
}

}  // namespace velmo::testing
