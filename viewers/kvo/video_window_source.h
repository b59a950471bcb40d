// The player's one video window, made at the first file with a video to show and kept for the
// life of the process: a module that only plays music pays for no OpenGL.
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
    // Whether video may still be shown: not disabled, and no failure to make the window yet.
    bool Enabled() const { return enabled_; }

  private:
    bool enabled_;
    std::unique_ptr<VideoWindow> window_;
};

}  // namespace kvo
