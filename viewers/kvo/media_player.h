// What the module asks of a player of one kind of file: libmpv for most, FluidSynth for MIDI.
#pragma once

#include <cstdint>
#include <string>

#include "channel/report_queue.h"
#include "wakeup.h"

namespace kvo {

// A player sends its Length, Stop and Error reports to the queue it was made with and wakes the
// main loop through the Wakeup it was made with whenever HandleEvents() has work.
class MediaPlayer {
  public:
    virtual ~MediaPlayer() = default;
    MediaPlayer(const MediaPlayer&) = delete;
    MediaPlayer& operator=(const MediaPlayer&) = delete;

    // Starts playing path (a regular file) from its start.
    virtual void Open(const std::string& path) = 0;
    // Plays on; from the start after the end.
    virtual void Play() = 0;
    virtual void Pause() = 0;
    // Pauses at the start.
    virtual void Stop() = 0;
    // Seeks, also while the file is still loading; true when this made it play on after the end.
    virtual bool Seek(std::int64_t milliseconds) = 0;

    // Handles what has happened since the last call.
    virtual void HandleEvents() = 0;
    // Whether the position moves, so that it is reported.
    virtual bool Playing() const = 0;
    virtual std::int32_t Position() = 0;
    // The player has shut down by itself and can do nothing more.
    virtual bool Ended() const { return false; }

  protected:
    MediaPlayer(velmo::ReportQueue& reports, const Wakeup& wakeup)
        : reports_(reports), wakeup_(wakeup) {}

    velmo::ReportQueue& reports_;
    const Wakeup& wakeup_;
};

}  // namespace kvo
