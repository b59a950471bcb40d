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
    {Qt::Key_Space, kPlain, KeyCommand::PlayPause},
    {Qt::Key_S, kPlain, KeyCommand::Stop},
    {Qt::Key_R, kPlain, KeyCommand::Repeat},
    {Qt::Key_M, kPlain, KeyCommand::Mute},
    {Qt::Key_O, kPlain, KeyCommand::Open},
    {Qt::Key_O, Qt::ControlModifier, KeyCommand::Open},
    {Qt::Key_Q, Qt::ControlModifier, KeyCommand::Exit},
    {Qt::Key_M, Qt::ControlModifier, KeyCommand::Minimize},
    {Qt::Key_Left, kPlain, KeyCommand::SeekBack},
    {Qt::Key_Right, kPlain, KeyCommand::SeekForward},
    {Qt::Key_Down, kPlain, KeyCommand::VolumeDown},
    {Qt::Key_Up, kPlain, KeyCommand::VolumeUp},
    {Qt::Key_N, kPlain, KeyCommand::NextFile},
    {Qt::Key_P, kPlain, KeyCommand::PreviousFile},
    {Qt::Key_1, kPlain, KeyCommand::Visual},
    {Qt::Key_2, kPlain, KeyCommand::Texture},
    {Qt::Key_3, kPlain, KeyCommand::Effects},
    {Qt::Key_4, kPlain, KeyCommand::Environment},
    {Qt::Key_Return, kPlain, KeyCommand::ActivateFocused},
    {Qt::Key_Enter, kPlain, KeyCommand::ActivateFocused},
    {Qt::Key_Select, kPlain, KeyCommand::ActivateFocused},
}};

struct ButtonEntry {
    KeyCommand command;
    const char* button;
};

constexpr ButtonEntry kButtons[] = {
    {KeyCommand::PlayPause, "lbPlay"},    {KeyCommand::Stop, "lbStop"},
    {KeyCommand::Repeat, "lbRepeat"},     {KeyCommand::Mute, "lbVolume"},
    {KeyCommand::Open, "lbOpen"},         {KeyCommand::Exit, "lbExit"},
    {KeyCommand::Minimize, "lbMinimize"}, {KeyCommand::Visual, "lbVisual"},
    {KeyCommand::Texture, "lbTexture"},   {KeyCommand::Effects, "lbFX"},
    {KeyCommand::Environment, "lbEnv"},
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
    return found == kKeys.end() ? KeyCommand::None : found->command;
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
    if (command == KeyCommand::NextFile || command == KeyCommand::PreviousFile) {
        return "lbOpen";
    }
    return ButtonFor(command);
}

WheelArea WheelAreaAt(QPoint windowPoint) {
    if (kVolumeWheelArea.contains(windowPoint)) {
        return WheelArea::Volume;
    }
    if (kSeekWheelArea.contains(windowPoint)) {
        return WheelArea::Seek;
    }
    return WheelArea::None;
}

int NotchCounter::WholeNotches(int angleDelta) {
    rest_ += angleDelta;
    const int notches = rest_ / kNotch;
    rest_ -= notches * kNotch;
    return notches;
}

}  // namespace velmo
