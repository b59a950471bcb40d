#include "Tbx/desktop/input_map.h"

#include <QRect>
#include <algorithm>
#include <array>

namespace velmo {

namespace {

struct KeyEntry {
    int key;
    Qt::KeyboardModifiers modifiers;
    KeyCommand command;
};

constexpr Qt::KeyboardModifiers kPlain{};

const std::array<KeyEntry, 21> kKeys{{
    {Qt::Key_Space, kPlain, KeyCommand::kPlayPause},
    {Qt::Key_S, kPlain, KeyCommand::kStop},
    {Qt::Key_R, kPlain, KeyCommand::kRepeat},
    {Qt::Key_M, kPlain, KeyCommand::kMute},
    {Qt::Key_O, kPlain, KeyCommand::kOpen},
    {Qt::Key_O, Qt::ControlModifier, KeyCommand::kOpen},
    {Qt::Key_Q, Qt::ControlModifier, KeyCommand::kExit},
    {Qt::Key_M, Qt::ControlModifier, KeyCommand::kMinimize},
    {Qt::Key_Left, kPlain, KeyCommand::kSeekBack},
    {Qt::Key_Right, kPlain, KeyCommand::kSeekForward},
    {Qt::Key_Down, kPlain, KeyCommand::kVolumeDown},
    {Qt::Key_Up, kPlain, KeyCommand::kVolumeUp},
    {Qt::Key_N, kPlain, KeyCommand::kNextFile},
    {Qt::Key_P, kPlain, KeyCommand::kPreviousFile},
    {Qt::Key_1, kPlain, KeyCommand::kVisual},
    {Qt::Key_2, kPlain, KeyCommand::kTexture},
    {Qt::Key_3, kPlain, KeyCommand::kEffects},
    {Qt::Key_4, kPlain, KeyCommand::kEnvironment},
    {Qt::Key_Return, kPlain, KeyCommand::kActivateFocused},
    {Qt::Key_Enter, kPlain, KeyCommand::kActivateFocused},
    {Qt::Key_Select, kPlain, KeyCommand::kActivateFocused},
}};

struct ButtonEntry {
    KeyCommand command;
    const char* button;
};

constexpr ButtonEntry kButtons[] = {
    {KeyCommand::kPlayPause, "lbPlay"},    {KeyCommand::kStop, "lbStop"},
    {KeyCommand::kRepeat, "lbRepeat"},     {KeyCommand::kMute, "lbVolume"},
    {KeyCommand::kOpen, "lbOpen"},         {KeyCommand::kExit, "lbExit"},
    {KeyCommand::kMinimize, "lbMinimize"}, {KeyCommand::kVisual, "lbVisual"},
    {KeyCommand::kTexture, "lbTexture"},   {KeyCommand::kEffects, "lbFX"},
    {KeyCommand::kEnvironment, "lbEnv"},
};

// In window pixels: the volume wedge with the thumb's travel and height, and the seek track
// with the thumb's travel and height.
constexpr QRect kVolumeWheelArea(117, 150, 54, 20);
constexpr QRect kSeekWheelArea(46, 78, 241, 15);

constexpr int kNotch = 120;

}  // namespace

KeyCommand KeyCommandFor(int key, Qt::KeyboardModifiers modifiers) {
    const Qt::KeyboardModifiers significant = modifiers & ~Qt::KeypadModifier;
    const auto found = std::find_if(kKeys.begin(), kKeys.end(), [&](const KeyEntry& entry) {
        return entry.key == key && entry.modifiers == significant;
    });
    return found == kKeys.end() ? KeyCommand::kNone : found->command;
}

const char* ButtonFor(KeyCommand command) {
    for (const ButtonEntry& entry : kButtons) {
        if (entry.command == command) {
            return entry.button;
        }
    }
    return nullptr;
}

const char* ButtonHeldWith(KeyCommand command) {
    if (command == KeyCommand::kNextFile || command == KeyCommand::kPreviousFile) {
        return "lbOpen";
    }
    return ButtonFor(command);
}

WheelArea WheelAreaAt(QPoint windowPoint) {
    if (kVolumeWheelArea.contains(windowPoint)) {
        return WheelArea::kVolume;
    }
    if (kSeekWheelArea.contains(windowPoint)) {
        return WheelArea::kSeek;
    }
    return WheelArea::kNone;
}

int NotchCounter::WholeNotches(int angleDelta) {
    rest_ += angleDelta;
    const int notches = rest_ / kNotch;
    rest_ -= notches * kNotch;
    return notches;
}

}  // namespace velmo
