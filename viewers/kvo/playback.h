// The module's one player at a time (libmpv, or FluidSynth for MIDI) and the report rules that
// hold for every kind of file.
#pragma once

#include <chrono>
#include <memory>
#include <optional>
#include <string>

#include "channel/report_queue.h"
#include "command.h"
#include "media_player.h"
#include "video_window_source.h"
#include "wakeup.h"

namespace kvo {

class Playback {
  public:
    using Clock = std::chrono::steady_clock;
    static constexpr std::chrono::milliseconds kPositionEvery{250};

    // Video is drawn into the window of windows.
    Playback(velmo::ReportQueue& reports, const Wakeup& wakeup, VideoWindowSource& windows);
    ~Playback();
    Playback(const Playback&) = delete;
    Playback& operator=(const Playback&) = delete;

    // Every command but the release, which is the module's own.
    void Apply(const Command& command);
    // What the player has to do after a wake-up.
    void HandleEvents();
    // Queues a position report when playing and one is due; how long until the next is due,
    // nothing while the position stands still.
    std::optional<std::chrono::milliseconds> ReportPosition(Clock::time_point now);
    // The player shut down by itself.
    bool Ended() const;

  private:
    enum class Kind { kMpv, kMidi };

    void Open(const std::string& path);
    std::unique_ptr<MediaPlayer> Make(Kind kind);

    velmo::ReportQueue& reports_;
    const Wakeup& wakeup_;
    VideoWindowSource& windows_;
    std::unique_ptr<MediaPlayer> player_;
    Kind kind_ = Kind::kMpv;
    Clock::time_point nextPosition_{};
};

}  // namespace kvo
