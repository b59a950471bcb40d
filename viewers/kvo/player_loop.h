// The player on the modules' loop, driven from Qt's event loop: the slot, libmpv's and
// FluidSynth's wake-ups, the stop signals and the position reports.
#pragma once

#include <QObject>

#include "channel/mailbox_store.h"
#include "playback.h"
#include "qt_module_loop.h"
#include "runtime/module_loop.h"
#include "video_window_source.h"
#include "wakeup.h"

namespace kvo {

class PlayerLoop final : public QObject {
    Q_OBJECT

  public:
    // Video goes into the window of windows.
    PlayerLoop(velmo::MailboxStore& store, VideoWindowSource& windows);

  Q_SIGNALS:
    // NOLINTBEGIN(readability-identifier-naming): Qt's names for signals
    // The release came, a stop signal, or the player shut down.
    void ended();
    // NOLINTEND(readability-identifier-naming)

  private:
    void Take(const velmo::TakenMessage& taken);

    velmo::ModuleLoop loop_;
    // Players' threads and the video window wake the loop through it.
    Wakeup wakeup_;
    Playback playback_;
    velmo::QtModuleLoop driver_;
};

}  // namespace kvo
