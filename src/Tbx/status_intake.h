// Taking status reports addressed to the toolbar out of the mailbox and applying them.
#pragma once

#include <string>

#include "Tbx/toolbar_state.h"
#include "channel/mailbox_store.h"

namespace velmo {

// What a report changes on the toolbar's controls.
class IntakeControls {
  public:
    virtual ~IntakeControls() = default;
    virtual void EnablePlayAndStop() = 0;
    virtual void SetSeekThumbLeft(int left) = 0;
};

// Reads the mailbox (or parses message when it is not empty), takes a "Tbx" message and
// applies it; a message for anyone else stays in the mailbox untouched. The slot is emptied only
// while it still holds the message handled.
void ReadStatus(ToolbarState& state, MailboxStore& store, IntakeControls& controls,
                const std::string& message);

// Applies the parsed report in state's MsgObject, MsgProperty and MsgValue. A value that is not
// an integer raises velmo::Error after the message has been taken; an Error report puts the
// toolbar into the stopped state and raises the module's text.
void ExecuteStatus(ToolbarState& state, MailboxStore& store, IntakeControls& controls);

}  // namespace velmo
