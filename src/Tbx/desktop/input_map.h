// What the toolbar's keys and wheel stand for: the key table and the wheel's areas.
#pragma once

#include <QPoint>
#include <Qt>

namespace velmo {

enum class KeyCommand {
    kNone,
    kPlayPause,
    kStop,
    kRepeat,
    kMute,
    kOpen,
    kExit,
    kMinimize,
    kSeekBack,
    kSeekForward,
    kVolumeDown,
    kVolumeUp,
    kNextFile,
    kPreviousFile,
    kVisual,
    kTexture,
    kEffects,
    kEnvironment,
    kActivateFocused,
};

// The command of a key with its modifiers; keypad keys count as their main-keyboard twins.
KeyCommand KeyCommandFor(int key, Qt::KeyboardModifiers modifiers);

// The glyph button a command clicks (by its form name), or none for the thumb steps and
// activating the focused button.
const char* ButtonFor(KeyCommand command);

// The button whose input a command's key is held back or let through with while a module
// switch waits: the one it clicks, and the open button for the queue's next and previous, which
// open files; none for the thumb steps.
const char* ButtonHeldWith(KeyCommand command);

// The glyph buttons in the order Tab visits them: transport, panel, window, then the 3D pads.
inline constexpr const char* kTabOrder[] = {
    "lbPlay",     "lbStop", "lbRepeat", "lbVolume",  "lbOpen", "lbOptions",
    "lbMinimize", "lbExit", "lbVisual", "lbTexture", "lbFX",   "lbEnv",
};

enum class WheelArea { kNone, kVolume, kSeek };

// Which thumb a wheel turned at this window point moves: the volume wedge and its thumb's band,
// or the seek track and its thumb's band.
WheelArea WheelAreaAt(QPoint windowPoint);

// Whole notches out of the wheel's angle deltas (120 a notch); fine-grained wheels and touch
// pads add up until a notch is full.
class NotchCounter {
  public:
    int WholeNotches(int angleDelta);

  private:
    int rest_ = 0;
};

}  // namespace velmo
