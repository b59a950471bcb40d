// Pretend playback: a file of a fixed length that plays in real time and reports its position.
#pragma once

#include <chrono>
#include <cstdint>
#include <optional>

#include "channel/report_queue.h"

namespace velmo {

// Positions and the length are milliseconds. Reports go to the queue; nothing is written here.
class PretendPlayer {
  public:
    using Clock = std::chrono::steady_clock;

    // positionEvery of zero: no position reports.
    PretendPlayer(std::int32_t length, std::chrono::milliseconds positionEvery,
                  ReportQueue& reports);

    // Starts the file from the beginning and reports its length; reports of an earlier file
    // that have not gone out yet are dropped.
    void Open(Clock::time_point now);
    // After the end of playback Play starts again from the beginning.
    void Play(Clock::time_point now);
    void Pause(Clock::time_point now);
    // Pauses and rewinds.
    void Stop();
    // Clamped to the file; after the end of playback a seek to 0 plays again, as the toolbar's
    // repeat expects.
    void Seek(std::int64_t position, Clock::time_point now);
    // Moves the position on, reports it when due, and ends the playback at the length.
    void Advance(Clock::time_point now);
    // When Advance next has a report to make; nothing while paused, stopped or ended.
    std::optional<Clock::time_point> NextDue() const;

  private:
    std::int64_t PositionAt(Clock::time_point now) const;
    void Resume(Clock::time_point now);

    const std::int32_t length_;
    const std::chrono::milliseconds positionEvery_;
    ReportQueue& reports_;

    bool loaded_ = false;
    bool playing_ = false;
    bool ended_ = false;
    std::int64_t position_ = 0;  // while playing: the position at resumed_
    Clock::time_point resumed_;
    Clock::time_point nextReport_;
};

}  // namespace velmo
