// libmpv drawing into the player's own window through its render API, so that it never opens a
// window or a display connection of its own.
#pragma once

#include <QMetaObject>

#include "video_window.h"

struct mpv_handle;
struct mpv_render_context;

namespace kvo {

class VideoRender {
  public:
    // Binds mpv (whose video output is "libmpv", not yet initialised) to the window's context;
    // throws std::runtime_error when libmpv cannot draw with it.
    VideoRender(mpv_handle* mpv, VideoWindow& window);
    // Must go before mpv does; the window shows black afterwards.
    ~VideoRender();
    VideoRender(const VideoRender&) = delete;
    VideoRender& operator=(const VideoRender&) = delete;

  private:
    void Draw(unsigned fbo, QSize pixels, bool unseen);

    VideoWindow& window_;
    mpv_render_context* render_ = nullptr;
    QMetaObject::Connection swapped_;
};

}  // namespace kvo
