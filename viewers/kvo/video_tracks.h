// Whether a file's tracks, as libmpv lists them before it picks any, hold a video to show.
#pragma once

struct mpv_handle;

namespace kvo {

// Pictures embedded in an audio file or found beside it (cover art) are no video: the player
// never shows them, so a song opens no window.
bool HasMovingPicture(mpv_handle* mpv);

}  // namespace kvo
