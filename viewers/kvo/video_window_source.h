// The player's one video window, made the first time a file may show video and kept for the
// life of the process: a module with no file or only MIDI pays for no OpenGL.
#pragma once

#include <memory>

#include "video_window.h"

namespace kvo {

class VideoWindowSource {
  public:
    // enabled false: video is never shown (tests that need no display).
    explicit VideoWindowSource(bool enabled) : enabled_(enabled) {}

    // The window, made on the first call; nothing when disabled or when there is no OpenGL to
    // draw with (then audio still plays, and that is told once on stderr).
    VideoWindow* Window();

  private:
    bool enabled_;
    std::unique_ptr<VideoWindow> window_;
};

}  // namespace kvo
