// Wave-out volume through libpulse: the default sink's front channels, set without waiting.
#include <pulse/pulseaudio.h>

#include <algorithm>
#include <optional>

#include "platform/wave_out.h"

namespace velmo {

namespace {

// A server that is gone is tried again after a second, then less and less often.
constexpr pa_usec_t kFirstRetry = 1 * PA_USEC_PER_SEC;
constexpr pa_usec_t kLongestRetry = 30 * PA_USEC_PER_SEC;

// Both scales are perceptual, so the mapping is proportional: 0 is silent, 0xFFFF is
// PA_VOLUME_NORM.
pa_volume_t PulseVolume(std::uint32_t channel) {
    return static_cast<pa_volume_t>((std::uint64_t{channel} * PA_VOLUME_NORM + 0x7FFF) / 0xFFFF);
}

// Front-left takes the low half of the word and front-right the high half; a one-channel sink
// takes their average; every other channel keeps the volume it has.
pa_cvolume SinkVolume(const pa_sink_info& sink, std::uint32_t word) {
    const std::uint32_t left = word & 0xFFFF;
    const std::uint32_t right = word >> 16;
    pa_cvolume volume = sink.volume;
    if (volume.channels == 1) {
        volume.values[0] = PulseVolume((left + right) / 2);
        return volume;
    }
    for (unsigned i = 0; i < volume.channels && i < sink.channel_map.channels; ++i) {
        if (sink.channel_map.map[i] == PA_CHANNEL_POSITION_FRONT_LEFT) {
            volume.values[i] = PulseVolume(left);
        } else if (sink.channel_map.map[i] == PA_CHANNEL_POSITION_FRONT_RIGHT) {
            volume.values[i] = PulseVolume(right);
        }
    }
    return volume;
}

// Everything but the constructor, the destructor and the lock in SetVolume runs on the main
// loop's thread or with its lock held. At most one volume change is on its way to the server;
// words that arrive meanwhile replace each other, and only the newest is sent after it.
class PulseWaveOut final : public WaveOut {
  public:
    PulseWaveOut() {
        loop_ = pa_threaded_mainloop_new();
        if (loop_ == nullptr) {
            return;
        }
        pa_mainloop_api* api = pa_threaded_mainloop_get_api(loop_);
        retry_ = api->time_new(api, nullptr, OnRetry, this);
        Connect();
        if (pa_threaded_mainloop_start(loop_) < 0) {
            Release();
        }
    }

    ~PulseWaveOut() override {
        if (loop_ != nullptr) {
            pa_threaded_mainloop_stop(loop_);
            Release();
        }
    }

    PulseWaveOut(const PulseWaveOut&) = delete;
    PulseWaveOut& operator=(const PulseWaveOut&) = delete;

    void SetVolume(std::uint32_t word) override {
        if (loop_ == nullptr) {
            return;
        }
        pa_threaded_mainloop_lock(loop_);
        pending_ = word;
        SendPending();
        pa_threaded_mainloop_unlock(loop_);
    }

  private:
    enum class Step { Idle, Query, Set };

    // Only once the loop's thread has stopped (or never started).
    void Release() {
        DropContext();
        if (retry_ != nullptr) {
            pa_mainloop_api* api = pa_threaded_mainloop_get_api(loop_);
            api->time_free(retry_);
            retry_ = nullptr;
        }
        pa_threaded_mainloop_free(loop_);
        loop_ = nullptr;
    }

    void DropContext() {
        if (context_ == nullptr) {
            return;
        }
        pa_context_set_state_callback(context_, nullptr, nullptr);
        pa_context_disconnect(context_);
        pa_context_unref(context_);
        context_ = nullptr;
    }

    // A volume control has no business starting a sound server, hence no autospawn; the retry
    // finds a server that something else starts later.
    void Connect() {
        DropContext();
        step_ = Step::Idle;
        context_ = pa_context_new(pa_threaded_mainloop_get_api(loop_), "Velmo");
        if (context_ == nullptr) {
            ScheduleRetry();
            return;
        }
        pa_context_set_state_callback(context_, OnState, this);
        if (pa_context_connect(context_, nullptr, PA_CONTEXT_NOAUTOSPAWN, nullptr) < 0 &&
            pa_context_get_state(context_) != PA_CONTEXT_FAILED) {
            ScheduleRetry();
        }
    }

    void ScheduleRetry() {
        if (retry_ == nullptr) {
            return;
        }
        timeval when{};
        pa_timeval_add(pa_gettimeofday(&when), retryDelay_);
        pa_threaded_mainloop_get_api(loop_)->time_restart(retry_, &when);
        retryDelay_ = std::min(retryDelay_ * 2, kLongestRetry);
    }

    // The default sink is looked up for every change, since the user may pick another at any
    // time.
    void SendPending() {
        if (step_ != Step::Idle || !pending_ || context_ == nullptr ||
            pa_context_get_state(context_) != PA_CONTEXT_READY) {
            return;
        }
        pa_operation* query =
            pa_context_get_sink_info_by_name(context_, "@DEFAULT_SINK@", OnSinkInfo, this);
        if (query != nullptr) {
            step_ = Step::Query;
            pa_operation_unref(query);
        }
    }

    static void OnState(pa_context* context, void* self) {
        auto* out = static_cast<PulseWaveOut*>(self);
        switch (pa_context_get_state(context)) {
            case PA_CONTEXT_READY:
                out->retryDelay_ = kFirstRetry;
                out->SendPending();
                break;
            case PA_CONTEXT_FAILED:
                out->step_ = Step::Idle;
                out->ScheduleRetry();
                break;
            default:
                break;
        }
    }

    static void OnRetry(pa_mainloop_api*, pa_time_event*, const timeval*, void* self) {
        static_cast<PulseWaveOut*>(self)->Connect();
    }

    // No default sink means no device: the word is dropped, as a missing wave device would.
    static void OnSinkInfo(pa_context* context, const pa_sink_info* sink, int, void* self) {
        auto* out = static_cast<PulseWaveOut*>(self);
        if (out->step_ != Step::Query) {
            return;
        }
        out->step_ = Step::Idle;
        if (sink == nullptr) {
            out->pending_.reset();
            return;
        }
        const pa_cvolume volume = SinkVolume(*sink, *out->pending_);
        out->pending_.reset();
        pa_operation* change =
            pa_context_set_sink_volume_by_index(context, sink->index, &volume, OnVolumeSet, self);
        if (change != nullptr) {
            out->step_ = Step::Set;
            pa_operation_unref(change);
        }
    }

    static void OnVolumeSet(pa_context*, int, void* self) {
        auto* out = static_cast<PulseWaveOut*>(self);
        out->step_ = Step::Idle;
        out->SendPending();
    }

    pa_threaded_mainloop* loop_ = nullptr;
    pa_context* context_ = nullptr;
    pa_time_event* retry_ = nullptr;
    pa_usec_t retryDelay_ = kFirstRetry;
    std::optional<std::uint32_t> pending_;
    Step step_ = Step::Idle;
};

}  // namespace

std::unique_ptr<WaveOut> CreateSystemWaveOut() {
    return std::make_unique<PulseWaveOut>();
}

}  // namespace velmo
