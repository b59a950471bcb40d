// Where synthesised audio goes: a PulseAudio stream of this process, or nowhere in real time.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

namespace kvo {

// Interleaved 16-bit stereo frames, written as they are made.
class SampleOutput {
  public:
    static constexpr int kRate = 44100;
    static constexpr int kChannels = 2;

    virtual ~SampleOutput() = default;
    // Blocks while the output is full, so that writing keeps the pace of playing.
    virtual void Write(const std::int16_t* samples, std::size_t frames) = 0;
    // Frames written but not heard yet.
    virtual std::uint64_t Delay() = 0;
};

// A stream on the sound server (it carries the process's PULSE_PROP, by which the toolbar sets
// the volume), or a silent output when tests ask for null audio or no server answers.
std::unique_ptr<SampleOutput> OpenSampleOutput();

}  // namespace kvo
