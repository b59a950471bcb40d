#include "sample_output.h"

#include <pulse/error.h>
#include <pulse/simple.h>

#include <chrono>
#include <iostream>
#include <thread>

#include "test_outputs.h"

namespace kvo {

namespace {

constexpr std::size_t kFrameBytes = sizeof(std::int16_t) * SampleOutput::kChannels;
// What the server holds ahead of the speaker: short, so that a pause is heard at once.
constexpr std::uint32_t kBufferFrames = SampleOutput::kRate / 10;

// Keeps real time with the clock instead of a sound card.
class SilentOutput final : public SampleOutput {
  public:
    void Write(const std::int16_t*, std::size_t frames) override {
        written_ += frames;
        std::this_thread::sleep_until(start_ +
                                      std::chrono::microseconds(written_ * 1'000'000 / kRate));
    }
    std::uint64_t Delay() override { return 0; }

  private:
    std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
    std::uint64_t written_ = 0;
};

class PulseOutput final : public SampleOutput {
  public:
    explicit PulseOutput(pa_simple* stream) : stream_(stream) {}
    ~PulseOutput() override {
        // Whatever the server still holds would play on after a pause.
        pa_simple_flush(stream_, nullptr);
        pa_simple_free(stream_);
    }
    PulseOutput(const PulseOutput&) = delete;
    PulseOutput& operator=(const PulseOutput&) = delete;

    void Write(const std::int16_t* samples, std::size_t frames) override {
        if (broken_) {
            silent_.Write(samples, frames);
            return;
        }
        int error = 0;
        if (pa_simple_write(stream_, samples, frames * kFrameBytes, &error) < 0) {
            std::cerr << "Kvo: the sound server stopped taking MIDI audio: " << pa_strerror(error)
                      << '\n';
            broken_ = true;
        }
    }
    std::uint64_t Delay() override {
        if (broken_) {
            return 0;
        }
        const pa_usec_t latency = pa_simple_get_latency(stream_, nullptr);
        return latency == static_cast<pa_usec_t>(-1) ? 0 : latency * kRate / 1'000'000;
    }

  private:
    pa_simple* stream_;
    bool broken_ = false;
    SilentOutput silent_;
};

}  // namespace

std::unique_ptr<SampleOutput> OpenSampleOutput() {
    if (const auto outputs = ReadTestOutputs(); outputs && outputs->audio == "null") {
        return std::make_unique<SilentOutput>();
    }
    const pa_sample_spec format{PA_SAMPLE_S16LE, SampleOutput::kRate, SampleOutput::kChannels};
    pa_buffer_attr buffer{};
    buffer.maxlength = static_cast<std::uint32_t>(-1);
    buffer.tlength = static_cast<std::uint32_t>(kBufferFrames * kFrameBytes);
    buffer.prebuf = static_cast<std::uint32_t>(-1);
    buffer.minreq = static_cast<std::uint32_t>(-1);
    int error = 0;
    pa_simple* stream = pa_simple_new(nullptr, "Velmo", PA_STREAM_PLAYBACK, nullptr, "MIDI",
                                      &format, nullptr, &buffer, &error);
    if (stream == nullptr) {
        static bool told = false;
        if (!told) {
            std::cerr << "Kvo: no sound server for MIDI audio (" << pa_strerror(error)
                      << "), playing it silently\n";
            told = true;
        }
        return std::make_unique<SilentOutput>();
    }
    return std::make_unique<PulseOutput>(stream);
}

}  // namespace kvo
