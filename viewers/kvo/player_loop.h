// The player's work on Qt's event loop: the slot's changes, libmpv's and FluidSynth's wake-ups,
// the stop signals and the position reports each wake it, and nothing else does.
#pragma once

#include <QObject>
#include <QSocketNotifier>
#include <QTimer>

#include "channel/mailbox_store.h"
#include "channel/module_link.h"
#include "channel/slot_watch.h"
#include "playback.h"
#include "video_window_source.h"
#include "wakeup.h"

namespace kvo {

class PlayerLoop final : public QObject {
    Q_OBJECT

  public:
    // Video goes into the window of windows.
    PlayerLoop(velmo::MailboxStore& store, VideoWindowSource& windows);

  Q_SIGNALS:
    // The release came, a stop signal, or the player shut down: the module has nothing left to
    // do. Emitted once.
    void ended();

  private:
    // One round: the players' events, a due position report, the slot when it may have changed
    // or a report waits for it.
    void Step(bool slotChanged);
    // Takes the player's commands until the slot holds none; false once the release came.
    bool TakeCommands();
    void Stopped();
    void End();

    velmo::ModuleLink link_;
    velmo::SlotWatch watch_;
    Wakeup wakeup_;
    Playback playback_;
    QSocketNotifier slotChanged_;
    QSocketNotifier woken_;
    QSocketNotifier stopSignal_;
    // Where the slot cannot be watched, it is looked at this often.
    QTimer lookAgain_;
    QTimer positionDue_;
    bool ended_ = false;
};

}  // namespace kvo
