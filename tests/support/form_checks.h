// Checks shared by the tool-window form tests: control places, focus order, first placement.
#pragma once

#include <QPointer>
#include <QRect>
#include <QStringList>
#include <QTest>
#include <QWidget>

#include "Tbx/widgets/tool_window.h"
#include "support/dialog_fixture.h"
#include "support/dialog_slot.h"

namespace velmo::testing {

struct ControlPlace {
    const char* name;
    QRect geometry;  // in its parent
};

inline void VerifyPlaces(const QWidget& form, std::initializer_list<ControlPlace> places) {
    for (const ControlPlace& place : places) {
        const auto* control = form.findChild<QWidget*>(QString::fromUtf8(place.name));
        QVERIFY2(control != nullptr, place.name);
        QCOMPARE(control->geometry(), place.geometry);
    }
}

// The named controls in the order the Tab key visits them.
inline QStringList FocusOrder(QWidget& form, const QStringList& names) {
    QStringList order;
    for (QWidget* w = form.nextInFocusChain(); w != &form; w = w->nextInFocusChain()) {
        if (names.contains(w->objectName()) && (w->focusPolicy() & Qt::TabFocus)) {
            order << w->objectName();
        }
    }
    return order;
}

// Centred over the toolbar the first time; closing hides without destroying; shown again where
// the user left it.
inline void VerifyToolWindowLifecycle(ToolWindow& form, QWidget& toolbar) {
    toolbar.setGeometry(300, 200, 337, 244);
    toolbar.show();
    form.ShowAndRaise();
    QVERIFY(form.isVisible());
    QVERIFY((form.frameGeometry().center() - toolbar.frameGeometry().center()).manhattanLength() <=
            2);

    const QPoint left(40, 50);
    form.move(left);
    QPointer<ToolWindow> alive(&form);
    QVERIFY(form.close());
    QVERIFY(alive);
    QVERIFY(!form.isVisible());
    form.ShowAndRaise();
    QVERIFY(form.isVisible());
    QCOMPARE(form.pos(), left);
}

// A fresh Form through the same lifecycle, writing nothing on the way.
template <class Form>
void VerifyQuietToolWindowLifecycle() {
    DialogUnderTest<Form> under;
    VerifyToolWindowLifecycle(under.form, under.toolbar);
    QCOMPARE(under.slot.Text(), DialogSlot::NeverWritten());
}

}  // namespace velmo::testing
