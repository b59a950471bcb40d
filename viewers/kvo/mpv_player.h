// Playback of video and audio files through libmpv, turned into reports for the toolbar.
#pragma once

#include <QMetaObject>
#include <QString>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "media_player.h"
#include "video_render.h"
#include "video_window.h"
#include "video_window_source.h"

struct mpv_handle;
struct mpv_event;

namespace kvo {

class MpvPlayer final : public MediaPlayer {
  public:
    // Starts libmpv, drawing video into the window of windows once a file has a video to show;
    // throws std::runtime_error when it cannot.
    MpvPlayer(velmo::ReportQueue& reports, const Wakeup& wakeup, VideoWindowSource& windows);
    // Ends playback and hides the player's window.
    ~MpvPlayer() override;

    void Open(const std::string& path) override;
    void Play() override;
    void Pause() override;
    void Stop() override;
    bool Seek(std::int64_t milliseconds) override;

    void HandleEvents() override;
    bool Playing() const override { return loaded_ && !restarting_ && !paused_ && !atEnd_; }
    std::int32_t Position() override;
    bool Ended() const override { return ended_; }

  private:
    void Handle(const mpv_event& event);
    void SetPaused(bool paused);
    void SeekTo(std::int64_t milliseconds);
    // Makes the window and libmpv's drawing into it when the file about to play is the first
    // with a video to show; libmpv waits meanwhile, before it starts the file's video output.
    void PrepareVideo();
    // Brings the video window back after the user closed it.
    void ShowVideo();
    void CloseWindow();
    // Shows the window for the file's picture, hides it when the file has none.
    void FollowPicture();

    VideoWindowSource& windows_;
    VideoWindow* window_ = nullptr;  // once libmpv draws into it
    mpv_handle* mpv_ = nullptr;
    std::unique_ptr<VideoRender> render_;
    QMetaObject::Connection closed_;
    std::string currentPath_;  // of the file libmpv is loading or playing
    QString title_;            // of the window while that file plays
    // No window to draw into: video plays into nothing.
    bool videoOff_ = false;
    std::optional<std::int32_t> reportedLength_;
    // A seek that came while the file was loading, made once it is loaded.
    std::optional<std::int64_t> pendingSeek_;
    bool loaded_ = false;
    bool paused_ = false;      // as libmpv last said
    bool wantPaused_ = false;  // as the toolbar last asked
    bool atEnd_ = false;
    // Loading or seeking: the position still tells where playback was, not where it goes.
    bool restarting_ = false;
    bool ended_ = false;
    bool windowClosed_ = false;
    bool hasPicture_ = false;  // the file's video is configured
};

}  // namespace kvo
