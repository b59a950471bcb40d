// One tool window as its toolbar owns it, over a real slot made before it: where every dialog
// test starts.
#pragma once

#include <QWidget>
#include <type_traits>

#include "Tbx/dialogs/repeat_turns.h"
#include "support/dialog_slot.h"

namespace velmo::testing {

// The dialogs that repeat a colour take their turns from the toolbar, the others only the toolbar.
template <typename Dialog>
Dialog MadeFor(QWidget* toolbar, RepeatTurns& turns) {
    if constexpr (std::is_constructible_v<Dialog, QWidget*, RepeatTurns&>) {
        return Dialog(toolbar, turns);
    } else {
        return Dialog(toolbar);
    }
}

// Tests name its parts with `auto& [slot, toolbar, turns, form] = under;`.
template <typename Dialog>
struct DialogUnderTest {
    DialogSlot slot;
    QWidget toolbar;
    RepeatTurns turns;
    Dialog form = MadeFor<Dialog>(&toolbar, turns);
};

}  // namespace velmo::testing
