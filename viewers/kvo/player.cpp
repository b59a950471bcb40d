#include "player.h"

#include <mpv/client.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <stdexcept>
#include <string_view>

namespace kvo {

namespace {

constexpr auto kPositionInterval = std::chrono::milliseconds(250);

// What libmpv sends when the user closes the video window.
constexpr const char* kWindowClosed = "kvo-window-closed";

// Reply ids of the observed properties.
enum Observed : std::uint64_t { kDuration = 1, kPause, kEndReached };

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

}  // namespace

Player::Player(ReportQueue& reports) : reports_(reports), mpv_(mpv_create()) {
    if (mpv_ == nullptr) {
        throw std::runtime_error("libmpv could not be created");
    }
    try {
        // At the end the file stays loaded and paused, so that a seek can play it again.
        SetOption(mpv_, "keep-open", "yes");
        // Audio plays without a window, cover art or not.
        SetOption(mpv_, "audio-display", "no");
        SetOption(mpv_, "ytdl", "no");
        // Set only by the tests: "null" for no video and no audio output, so that playback
        // runs without a display or a sound server, or "<video>,<audio>" to name both.
        // Users get libmpv's own choice.
        if (const char* outputs = std::getenv("VELMO_KVO_TEST_OUTPUTS");
            outputs != nullptr && *outputs != '\0') {
            const std::string_view both(outputs);
            const auto comma = both.find(',');
            SetOption(mpv_, "vo", std::string(both.substr(0, comma)).c_str());
            SetOption(mpv_, "ao",
                      std::string(comma == both.npos ? both : both.substr(comma + 1)).c_str());
        }
        if (const int status = mpv_initialize(mpv_); status < 0) {
            throw std::runtime_error(std::string("libmpv: ") + mpv_error_string(status));
        }
        // Closing the window would otherwise shut libmpv down, and with it the module that
        // the toolbar goes on sending commands to.
        const std::string on_close = std::string("script-message ") + kWindowClosed;
        const char* keybind[] = {"keybind", "CLOSE_WIN", on_close.c_str(), nullptr};
        mpv_command(mpv_, keybind);
        mpv_observe_property(mpv_, kDuration, "duration", MPV_FORMAT_DOUBLE);
        mpv_observe_property(mpv_, kPause, "pause", MPV_FORMAT_FLAG);
        mpv_observe_property(mpv_, kEndReached, "eof-reached", MPV_FORMAT_FLAG);
    } catch (...) {
        mpv_terminate_destroy(mpv_);
        throw;
    }
}

Player::~Player() {
    mpv_terminate_destroy(mpv_);
}

void Player::Open(const std::string& path) {
    // Reports still waiting speak of the file being left.
    reports_.Clear();
    last_path_ = path;
    window_closed_ = false;
    // An absolute path is always read as a file, never as a URL or a protocol.
    std::error_code no_directory;
    std::filesystem::path file = std::filesystem::absolute(path, no_directory);
    if (no_directory) {
        file = path;
    }
    // "$>" keeps the file name from being expanded as a property template.
    const std::string title = "$>" + file.filename().string();
    mpv_set_property_string(mpv_, "title", title.c_str());
    SetPaused(false);
    const std::string target = file.string();
    const char* command[] = {"loadfile", target.c_str(), "replace", nullptr};
    if (const int status = mpv_command(mpv_, command); status < 0) {
        std::cerr << "Kvo: cannot open " << path << ": " << mpv_error_string(status) << '\n';
    }
}

void Player::Play() {
    if (window_closed_) {
        Open(last_path_);
        return;
    }
    if (at_end_) {
        reports_.DropPlaybackReports();
        SeekTo(0);
    }
    SetPaused(false);
}

void Player::Pause() {
    SetPaused(true);
}

void Player::Stop() {
    SetPaused(true);
    SeekTo(0);
}

void Player::Seek(std::int64_t milliseconds) {
    // After the end, a seek is how the toolbar repeats: it plays on without a play command.
    const bool resume = at_end_;
    SeekTo(milliseconds);
    if (resume) {
        // An end report still waiting would tell the toolbar of an end that is over.
        reports_.DropPlaybackReports();
        SetPaused(false);
    }
}

void Player::SeekTo(std::int64_t milliseconds) {
    if (!loaded_) {
        return;
    }
    const std::string seconds = SecondsText(std::max<std::int64_t>(milliseconds, 0));
    const char* command[] = {"seek", seconds.c_str(), "absolute", nullptr};
    mpv_command(mpv_, command);
}

void Player::SetPaused(bool paused) {
    int flag = paused ? 1 : 0;
    mpv_set_property(mpv_, "pause", MPV_FORMAT_FLAG, &flag);
    paused_ = paused;
}

void Player::HandleEvents(std::chrono::milliseconds timeout) {
    const mpv_event* event = mpv_wait_event(mpv_, static_cast<double>(timeout.count()) / 1000.0);
    while (event->event_id != MPV_EVENT_NONE) {
        Handle(*event);
        event = mpv_wait_event(mpv_, 0);
    }
}

void Player::Handle(const mpv_event& event) {
    switch (event.event_id) {
        case MPV_EVENT_START_FILE: {
            loaded_ = false;
            at_end_ = false;
            reported_length_.reset();
            char* path = mpv_get_property_string(mpv_, "path");
            current_path_ = path != nullptr ? path : "";
            mpv_free(path);
            break;
        }
        case MPV_EVENT_FILE_LOADED:
            loaded_ = true;
            break;
        case MPV_EVENT_END_FILE: {
            loaded_ = false;
            const auto* end = static_cast<const mpv_event_end_file*>(event.data);
            if (end->reason == MPV_END_FILE_REASON_ERROR) {
                std::cerr << "Kvo: cannot play " << current_path_ << ": "
                          << mpv_error_string(end->error) << '\n';
            }
            break;
        }
        case MPV_EVENT_PROPERTY_CHANGE: {
            const auto* property = static_cast<const mpv_event_property*>(event.data);
            if (event.reply_userdata == kDuration && property->format == MPV_FORMAT_DOUBLE) {
                const std::int32_t length =
                    ReportMilliseconds(*static_cast<const double*>(property->data));
                if (reported_length_ != length) {
                    reports_.PushLength(length);
                    reported_length_ = length;
                }
            } else if (event.reply_userdata == kPause && property->format == MPV_FORMAT_FLAG) {
                paused_ = *static_cast<const int*>(property->data) != 0;
            } else if (event.reply_userdata == kEndReached) {
                const bool at_end = property->format == MPV_FORMAT_FLAG &&
                                    *static_cast<const int*>(property->data) != 0;
                if (at_end && !at_end_ && loaded_) {
                    reports_.PushStop();
                }
                at_end_ = at_end;
            }
            break;
        }
        case MPV_EVENT_CLIENT_MESSAGE: {
            const auto* message = static_cast<const mpv_event_client_message*>(event.data);
            if (message->num_args == 1 && std::string_view(message->args[0]) == kWindowClosed) {
                CloseWindow();
            }
            break;
        }
        case MPV_EVENT_SHUTDOWN:
            ended_ = true;
            break;
        default:
            break;
    }
}

void Player::CloseWindow() {
    if (!loaded_) {
        return;
    }
    // The file is unloaded, which takes the window away; the toolbar learns of it as an end.
    reports_.DropPlaybackReports();
    if (!at_end_) {
        reports_.PushStop();
    }
    window_closed_ = true;
    const char* command[] = {"stop", nullptr};
    mpv_command(mpv_, command);
}

void Player::ReportPosition(Clock::time_point now) {
    if (!loaded_ || paused_ || at_end_ || now - last_position_ < kPositionInterval) {
        return;
    }
    double seconds = 0;
    if (mpv_get_property(mpv_, "time-pos", MPV_FORMAT_DOUBLE, &seconds) < 0) {
        return;
    }
    reports_.PushPosition(ReportMilliseconds(seconds));
    last_position_ = now;
}

}  // namespace kvo
