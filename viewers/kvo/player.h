// Playback of one file at a time through libmpv, turned into reports for the toolbar.
#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>

#include "report_queue.h"

struct mpv_handle;
struct mpv_event;

namespace kvo {

class Player {
  public:
    using Clock = std::chrono::steady_clock;

    // Starts libmpv; throws std::runtime_error when it cannot.
    explicit Player(ReportQueue& reports);
    // Ends playback and closes the player's window.
    ~Player();
    Player(const Player&) = delete;
    Player& operator=(const Player&) = delete;

    void Open(const std::string& path);
    // Plays on; after the user closed the window, opens the file again.
    void Play();
    void Pause();
    void Stop();
    void Seek(std::int64_t milliseconds);

    // Waits up to timeout for libmpv's events and handles every one that is there.
    void HandleEvents(std::chrono::milliseconds timeout);
    // Queues a position report when playing and the last one is old enough.
    void ReportPosition(Clock::time_point now);
    // libmpv has shut down by itself.
    bool Ended() const { return ended_; }

  private:
    void Handle(const mpv_event& event);
    void SetPaused(bool paused);
    void SeekTo(std::int64_t milliseconds);
    void CloseWindow();

    ReportQueue& reports_;
    mpv_handle* mpv_ = nullptr;
    std::string current_path_;  // of the file libmpv is loading or playing
    std::string last_path_;     // of the last open command
    std::optional<std::int32_t> reported_length_;
    bool loaded_ = false;
    bool paused_ = false;
    bool at_end_ = false;
    bool ended_ = false;
    bool window_closed_ = false;
    Clock::time_point last_position_{};
};

}  // namespace kvo
