#include "mpv_player.h"

#include <mpv/client.h>

#include <algorithm>
#include <filesystem>
#include <iostream>
#include <stdexcept>

#include "module_language.h"
#include "test_outputs.h"
#include "unplayable.h"
#include "video_tracks.h"

namespace kvo {

namespace {

// Reply ids of the observed properties.
enum Observed : std::uint64_t { kDuration = 1, kPause, kEndReached };
// Reply id of the hook that runs once a file's tracks are known, before its video output starts.
constexpr std::uint64_t kPreloaded = 1;

// libmpv's reasons for a file it cannot play, in the user's language.
std::string MpvReason(int status) {
    switch (status) {
        case MPV_ERROR_LOADING_FAILED:
            return velmo::ModuleText("файл не загрузился");
        case MPV_ERROR_UNKNOWN_FORMAT:
            return velmo::ModuleText("формат файла не распознан");
        case MPV_ERROR_NOTHING_TO_PLAY:
            return velmo::ModuleText("в файле нечего воспроизводить");
        case MPV_ERROR_AO_INIT_FAILED:
            return velmo::ModuleText("не удалось открыть вывод звука");
        case MPV_ERROR_VO_INIT_FAILED:
            return velmo::ModuleText("не удалось открыть вывод видео");
        default:
            return mpv_error_string(status);
    }
}

void SetOption(mpv_handle* mpv, const char* name, const char* value) {
    if (const int status = mpv_set_option_string(mpv, name, value); status < 0) {
        throw std::runtime_error(std::string("libmpv option ") + name + ": " +
                                 mpv_error_string(status));
    }
}

// Seconds with three decimals, built from integers so that no 64-bit value is rounded.
std::string SecondsText(std::int64_t milliseconds) {
    std::string fraction = std::to_string(milliseconds % 1000);
    fraction.insert(0, 3 - fraction.size(), '0');
    return std::to_string(milliseconds / 1000) + "." + fraction;
}

void WakeLoop(void* wakeup) {
    static_cast<const Wakeup*>(wakeup)->Notify();
}

}  // namespace

MpvPlayer::MpvPlayer(velmo::ReportQueue& reports, const Wakeup& wakeup, VideoWindowSource& windows)
    : MediaPlayer(reports, wakeup),
      windows_(windows),
      mpv_(mpv_create()),
      videoOff_(!windows.Enabled()) {
    if (mpv_ == nullptr) {
        throw std::runtime_error(velmo::ModuleText("не удалось запустить libmpv"));
    }
    try {
        // At the end the file stays loaded and paused, so that a seek can play it again.
        SetOption(mpv_, "keep-open", "yes");
        // Audio plays without a window, cover art or not.
        SetOption(mpv_, "audio-display", "no");
        // Without a sound server a file still plays, silently, with its length and positions.
        SetOption(mpv_, "audio-fallback-to-null", "yes");
        SetOption(mpv_, "ytdl", "no");
        SetOption(mpv_, "osc", "no");
        SetOption(mpv_, "input-default-bindings", "no");
        SetOption(mpv_, "keepaspect", "yes");
        // Only ever into our own window: libmpv's own windows and display connections are
        // what hung the player when closed or when the kind of file changed.
        SetOption(mpv_, "vo", videoOff_ ? "null" : "libmpv");
        if (const auto outputs = ReadTestOutputs()) {
            SetOption(mpv_, "ao", outputs->audio.c_str());
        }
        if (const int status = mpv_initialize(mpv_); status < 0) {
            throw std::runtime_error(std::string("libmpv: ") + mpv_error_string(status));
        }
        // libmpv's video output fails for good without a render context: it must come first.
        if (!videoOff_) {
            if (const int status = mpv_hook_add(mpv_, kPreloaded, "on_preloaded", 0); status < 0) {
                throw std::runtime_error(std::string("libmpv hook: ") + mpv_error_string(status));
            }
        }
        mpv_observe_property(mpv_, kDuration, "duration", MPV_FORMAT_DOUBLE);
        mpv_observe_property(mpv_, kPause, "pause", MPV_FORMAT_FLAG);
        mpv_observe_property(mpv_, kEndReached, "eof-reached", MPV_FORMAT_FLAG);
        mpv_set_wakeup_callback(mpv_, WakeLoop, const_cast<Wakeup*>(&wakeup));
    } catch (...) {
        mpv_terminate_destroy(mpv_);
        throw;
    }
}

MpvPlayer::~MpvPlayer() {
    QObject::disconnect(closed_);
    render_.reset();
    if (window_ != nullptr) {
        window_->hide();
    }
    mpv_terminate_destroy(mpv_);
}

void MpvPlayer::Open(const std::string& path) {
    currentPath_ = path;
    loaded_ = false;
    atEnd_ = false;
    pendingSeek_.reset();
    ShowVideo();
    // An absolute path is always read as a file, never as a URL or a protocol.
    std::error_code noDirectory;
    std::filesystem::path file = std::filesystem::absolute(path, noDirectory);
    if (noDirectory) {
        file = path;
    }
    title_ = QString::fromStdString(file.filename().string());
    if (window_ != nullptr) {
        window_->setTitle(title_);
    }
    const std::string target = file.string();
    const char* command[] = {"loadfile", target.c_str(), "replace", nullptr};
    if (const int status = mpv_command(mpv_, command); status < 0) {
        ReportUnplayable(reports_, path, MpvReason(status));
    }
    SetPaused(false);
}

void MpvPlayer::Play() {
    if (windowClosed_) {
        ShowVideo();
    } else if (atEnd_) {
        SeekTo(0);
    }
    SetPaused(false);
}

void MpvPlayer::Pause() {
    SetPaused(true);
}

void MpvPlayer::Stop() {
    SetPaused(true);
    SeekTo(0);
}

bool MpvPlayer::Seek(std::int64_t milliseconds) {
    // After the end, a seek is how the toolbar repeats: it plays on without a play command.
    const bool resume = atEnd_ || windowClosed_;
    SeekTo(milliseconds);
    if (resume) {
        ShowVideo();
        SetPaused(false);
    }
    return resume;
}

void MpvPlayer::SeekTo(std::int64_t milliseconds) {
    if (!loaded_) {
        pendingSeek_ = milliseconds;
        return;
    }
    const std::string seconds = SecondsText(std::max<std::int64_t>(milliseconds, 0));
    const char* command[] = {"seek", seconds.c_str(), "absolute", nullptr};
    if (mpv_command(mpv_, command) >= 0) {
        restarting_ = true;
    }
}

void MpvPlayer::SetPaused(bool paused) {
    wantPaused_ = paused;
    int flag = paused ? 1 : 0;
    mpv_set_property(mpv_, "pause", MPV_FORMAT_FLAG, &flag);
}

void MpvPlayer::PrepareVideo() {
    if (render_ || videoOff_ || !HasMovingPicture(mpv_)) {
        return;
    }
    if (VideoWindow* window = windows_.Window()) {
        try {
            render_ = std::make_unique<VideoRender>(mpv_, *window);
            window_ = window;
            window_->setTitle(title_);
            closed_ =
                QObject::connect(window_, &VideoWindow::closedByUser, [this] { CloseWindow(); });
            return;
        } catch (const std::runtime_error& error) {
            std::cerr << "Kvo: " << error.what() << "; video is not shown\n";
        }
    }
    // The file still plays, with its sound, length and positions.
    videoOff_ = true;
    mpv_set_property_string(mpv_, "vo", "null");
}

void MpvPlayer::ShowVideo() {
    if (windowClosed_) {
        windowClosed_ = false;
        FollowPicture();
    }
}

void MpvPlayer::FollowPicture() {
    if (window_ == nullptr) {
        return;
    }
    std::int64_t width = 0;
    std::int64_t height = 0;
    hasPicture_ = mpv_get_property(mpv_, "dwidth", MPV_FORMAT_INT64, &width) >= 0 &&
                  mpv_get_property(mpv_, "dheight", MPV_FORMAT_INT64, &height) >= 0 && width > 0 &&
                  height > 0;
    if (!hasPicture_) {
        window_->hide();
    } else if (!windowClosed_) {
        window_->ShowFor(QSize(static_cast<int>(width), static_cast<int>(height)));
    }
}

void MpvPlayer::HandleEvents() {
    for (const mpv_event* event = mpv_wait_event(mpv_, 0); event->event_id != MPV_EVENT_NONE;
         event = mpv_wait_event(mpv_, 0)) {
        Handle(*event);
    }
}

void MpvPlayer::Handle(const mpv_event& event) {
    switch (event.event_id) {
        case MPV_EVENT_START_FILE:
            loaded_ = false;
            restarting_ = true;
            atEnd_ = false;
            reportedLength_.reset();
            break;
        case MPV_EVENT_FILE_LOADED:
            loaded_ = true;
            // The end of the file before may have paused the player after it was told to play.
            SetPaused(wantPaused_);
            if (pendingSeek_) {
                SeekTo(*pendingSeek_);
                pendingSeek_.reset();
            }
            break;
        case MPV_EVENT_PLAYBACK_RESTART:
            restarting_ = false;
            break;
        case MPV_EVENT_END_FILE: {
            loaded_ = false;
            const auto* end = static_cast<const mpv_event_end_file*>(event.data);
            if (end->reason == MPV_END_FILE_REASON_ERROR) {
                ReportUnplayable(reports_, currentPath_, MpvReason(end->error));
            }
            break;
        }
        case MPV_EVENT_PROPERTY_CHANGE: {
            const auto* property = static_cast<const mpv_event_property*>(event.data);
            if (event.reply_userdata == kDuration && property->format == MPV_FORMAT_DOUBLE) {
                const std::int32_t length =
                    velmo::ReportMilliseconds(*static_cast<const double*>(property->data));
                if (reportedLength_ != length) {
                    reports_.PushLength(length);
                    reportedLength_ = length;
                }
            } else if (event.reply_userdata == kPause && property->format == MPV_FORMAT_FLAG) {
                paused_ = *static_cast<const int*>(property->data) != 0;
            } else if (event.reply_userdata == kEndReached) {
                const bool atEnd = property->format == MPV_FORMAT_FLAG &&
                                   *static_cast<const int*>(property->data) != 0;
                if (atEnd && !atEnd_ && loaded_) {
                    reports_.PushStop();
                }
                atEnd_ = atEnd;
            }
            break;
        }
        case MPV_EVENT_HOOK:
            PrepareVideo();
            mpv_hook_continue(mpv_, static_cast<const mpv_event_hook*>(event.data)->id);
            break;
        case MPV_EVENT_VIDEO_RECONFIG:
            FollowPicture();
            break;
        case MPV_EVENT_SHUTDOWN:
            ended_ = true;
            break;
        default:
            break;
    }
}

void MpvPlayer::CloseWindow() {
    if (!loaded_ || windowClosed_) {
        return;
    }
    // The file stays loaded, rewound and paused, so that what the toolbar shows after the close
    // report is true: stopped at the start, until Play or a rewind brings the window back.
    Stop();
    windowClosed_ = true;
    reports_.DropForResume();
    reports_.PushClosed();
    reports_.PushPosition(0);
    // The reports go out now, not at whatever wakes the loop next.
    wakeup_.Notify();
}

std::int32_t MpvPlayer::Position() {
    double seconds = 0;
    if (mpv_get_property(mpv_, "time-pos", MPV_FORMAT_DOUBLE, &seconds) < 0) {
        return 0;
    }
    // Just after a rewind libmpv may count from before the first sample it plays.
    return std::clamp(velmo::ReportMilliseconds(seconds), 0, reportedLength_.value_or(INT32_MAX));
}

}  // namespace kvo
