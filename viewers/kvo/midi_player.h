// Playback of MIDI files through FluidSynth with a General MIDI SoundFont.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "media_player.h"
#include "midi_song.h"

struct _fluid_hashtable_t;
struct _fluid_synth_t;

namespace kvo {

class SampleOutput;

// A thread of its own synthesises the song block by block into the sound output, which sets its
// pace; the main loop's calls only change what that thread is asked to do.
class MidiPlayer final : public MediaPlayer {
  public:
    // Loads the SoundFont; throws std::runtime_error, saying what to install, when there is
    // none or FluidSynth cannot start.
    MidiPlayer(velmo::ReportQueue& reports, const Wakeup& wakeup);
    ~MidiPlayer() override;

    void Open(const std::string& path) override;
    void Play() override;
    void Pause() override;
    void Stop() override;
    bool Seek(std::int64_t milliseconds) override;

    void HandleEvents() override;
    bool Playing() const override;
    std::int32_t Position() override;

  private:
    void Render();
    // The following run on the render thread with the lock held.
    void MoveTo(std::uint64_t frame);
    void PlayBlock(std::int16_t* samples, std::size_t frames);
    void Send(const MidiEvent& event);
    void EndHere();

    _fluid_hashtable_t* settings_ = nullptr;
    _fluid_synth_t* synth_ = nullptr;

    mutable std::mutex mutex_;
    std::condition_variable changed_;
    MidiSong song_;
    bool loaded_ = false;
    bool playing_ = false;
    bool atEnd_ = false;
    bool quit_ = false;
    std::optional<std::uint64_t> pendingFrame_;  // a seek for the render thread to make
    std::uint64_t frame_ = 0;                    // the next frame to render
    std::uint64_t heardFrame_ = 0;               // the frame that is sounding now
    std::size_t nextEvent_ = 0;
    std::uint64_t ends_ = 0;  // how often the song reached its end
    std::uint64_t reportedEnds_ = 0;
    std::thread renderer_;
};

}  // namespace kvo
