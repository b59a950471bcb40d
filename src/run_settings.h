// Qt's own dialogs keep their state (history, last folders, custom colours) in the user's
// config folder; the toolbar keeps nothing between runs beyond the mailbox slot.
#pragma once

namespace velmo {

// Points Qt's settings at a private folder that is removed when the process exits, so that the
// dialogs remember for the run only. Call before the first dialog is made.
void KeepQtSettingsForTheRun();

}  // namespace velmo
