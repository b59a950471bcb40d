// Taking status reports addressed to the toolbar out of the mailbox and applying them.
#pragma once

#include <string>

#include "Tbx/state/toolbar_state.h"
#include "channel/mailbox_store.h"

namespace velmo {

// What a report changes on the toolbar's controls.
class IntakeControls {
  public:
    virtual ~IntakeControls() = default;
    virtual void EnablePlayAndStop() = 0;
    virtual void DisablePlayAndStop() = 0;
    virtual void SetSeekThumbLeft(int left) = 0;
    // The first length report of a run: the moment the media's sound may first be heard.
    virtual void MediaReported() = 0;
    // The end-of-playback report has been applied (repeat on or off), and the module's report
    // of a file it cannot play, just before its text is raised: where a play queue moves on.
    virtual void PlaybackEnded() {}
    virtual void FileFailed() {}
};

// Reads the mailbox (or parses message when it is not empty), takes a "Tbx" message and
// applies it; a message for anyone else stays in the mailbox untouched. The slot is emptied only
// while it still holds the message handled.
void ReadStatus(ToolbarState& state, MailboxStore& store, IntakeControls& controls,
                const std::string& message);

// Applies the parsed report in state's MsgObject, MsgProperty and MsgValue. A value that is not
// an integer raises velmo::Error after the message has been taken. An Error report puts the
// toolbar into the stopped state with play and stop disabled and the seek thumb at its start
// until the next length, and raises the module's text. The end of playback without repeat
// leaves the thumb at the start, where the module now stands.
void ExecuteStatus(ToolbarState& state, MailboxStore& store, IntakeControls& controls);

// The user closed the module's window: that is a stop, whatever repeat says, and nothing plays
// next until the user asks; the module has rewound, and the thumb goes to the start.
void TakeWindowClosed(ToolbarState& state, IntakeControls& controls);

}  // namespace velmo
