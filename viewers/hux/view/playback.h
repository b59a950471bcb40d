// The clock of a model's animation: play, pause, stop, seek, and the end.
#pragma once

#include <chrono>
#include <cstdint>

namespace hux {

class Playback {
  public:
    using Clock = std::chrono::steady_clock;

    // A new model: length in milliseconds (0: nothing moves), playing from the start.
    void Open(std::int64_t length, Clock::time_point now);
    void Play(Clock::time_point now);
    void Pause(Clock::time_point now);
    // Pause, back at the start.
    void Stop();
    // After the end a seek plays on from there: that is how the toolbar repeats.
    void Seek(std::int64_t milliseconds, Clock::time_point now);
    // Moves on to now; true once when the end was reached by playing.
    bool Advance(Clock::time_point now);

    bool Playing() const { return playing_; }
    std::int64_t Length() const { return length_; }
    std::int64_t Position() const { return position_; }

  private:
    std::int64_t length_ = 0;
    std::int64_t position_ = 0;
    bool playing_ = false;
    bool ended_ = false;
    // Where position_ was taken while playing.
    Clock::time_point since_{};
};

}  // namespace hux
