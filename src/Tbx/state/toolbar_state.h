// The toolbar's state: which module is wanted and running, the play state, flags and the parse
// fields of the status intake.
#pragma once

#include <cstdint>
#include <string>

namespace velmo {

enum ModuleMode : std::uint8_t { mmVideo = 0, mmImage = 1, mm3D = 2, mmAudio = 3, mmNone = 4 };

enum PlayState : std::uint8_t { psPlaying = 0, psStopped = 1, psPaused = 2 };

struct ToolbarState {
    // NOLINTBEGIN(readability-identifier-naming): the toolbar's own names for its state
    std::string ModuleTag;
    std::string FilePath;
    std::string FileExt;
    ModuleMode RequestedMode = mmNone;
    ModuleMode ActiveMode = mmNone;
    velmo::PlayState PlayState = psPlaying;
    velmo::PlayState ShownPlayState = psPlaying;
    bool RepeatOn = false;
    bool Muted = false;
    bool SeekDragging = false;
    bool VolumeDragging = false;
    bool WindowDragging = false;
    std::int32_t MediaLength = 0;
    std::string AppDir;
    std::string MsgBuffer;
    std::string MsgTarget;
    std::string MsgObject;
    std::string MsgProperty;
    std::string MsgValue;
    // NOLINTEND(readability-identifier-naming)
};

}  // namespace velmo
