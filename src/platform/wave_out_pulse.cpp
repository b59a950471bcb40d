// Wave-out volume through libpulse: the channel volumes of every stream marked as a module's,
// set without waiting, connected on the first word.
#include <pulse/pulseaudio.h>

#include <optional>
#include <string>

#include "platform/pulse_volume.h"
#include "platform/stream_mark.h"
#include "platform/wave_out.h"

namespace velmo {

namespace {

bool IsMarked(const pa_sink_input_info& stream) {
    const std::string key(kStreamMarkKey);
    const char* value = pa_proplist_gets(stream.proplist, key.c_str());
    return value != nullptr && kStreamMarkValue == value;
}

// Nothing exists until the first word: no thread, no connection. From then on, everything but
// SetVolume's locked part and the destructor runs on the main loop's thread. At most one sweep
// over the streams is on its way; words that arrive meanwhile replace each other, and only the
// newest is swept after it. Streams that appear later get the newest word when they appear.
class PulseWaveOut final : public WaveOut {
  public:
    PulseWaveOut() = default;

    // Stopping the loop only wakes its thread; nothing is waited for from the server.
    ~PulseWaveOut() override {
        if (loop_ == nullptr) {
            return;
        }
        pa_threaded_mainloop_stop(loop_);
        DropContext();
        pa_threaded_mainloop_free(loop_);
    }

    PulseWaveOut(const PulseWaveOut&) = delete;
    PulseWaveOut& operator=(const PulseWaveOut&) = delete;

    void SetVolume(std::uint32_t word) override {
        if (loop_ == nullptr && !StartLoop()) {
            return;
        }
        pa_threaded_mainloop_lock(loop_);
        word_ = word;
        swept_ = false;
        if (Usable()) {
            Sweep();
        } else if (!connectQueued_) {
            // A server that was missing or went away is tried again now, on the loop's thread,
            // so that the caller never reads the client configuration.
            connectQueued_ = true;
            pa_mainloop_api_once(pa_threaded_mainloop_get_api(loop_), OnConnect, this);
        }
        pa_threaded_mainloop_unlock(loop_);
    }

  private:
    enum class Step { kIdle, kListing };

    bool StartLoop() {
        loop_ = pa_threaded_mainloop_new();
        if (loop_ != nullptr && pa_threaded_mainloop_start(loop_) < 0) {
            pa_threaded_mainloop_free(loop_);
            loop_ = nullptr;
        }
        return loop_ != nullptr;
    }

    // Connected, or on its way to it.
    bool Usable() const {
        return context_ != nullptr && PA_CONTEXT_IS_GOOD(pa_context_get_state(context_));
    }

    void DropContext() {
        if (context_ == nullptr) {
            return;
        }
        pa_context_set_state_callback(context_, nullptr, nullptr);
        pa_context_set_subscribe_callback(context_, nullptr, nullptr);
        pa_context_disconnect(context_);
        pa_context_unref(context_);
        context_ = nullptr;
    }

    // A volume control has no business starting a sound server, hence no autospawn; and no
    // retry of its own: the next word tries again.
    void Connect() {
        connectQueued_ = false;
        DropContext();
        step_ = Step::kIdle;
        context_ = pa_context_new(pa_threaded_mainloop_get_api(loop_), "Velmo");
        if (context_ == nullptr) {
            return;
        }
        pa_context_set_state_callback(context_, OnState, this);
        pa_context_set_subscribe_callback(context_, OnStreamEvent, this);
        pa_context_connect(context_, nullptr, PA_CONTEXT_NOAUTOSPAWN, nullptr);
    }

    void Sweep() {
        if (step_ != Step::kIdle || swept_ || !word_ || context_ == nullptr ||
            pa_context_get_state(context_) != PA_CONTEXT_READY) {
            return;
        }
        pa_operation* list = pa_context_get_sink_input_info_list(context_, OnSwept, this);
        if (list != nullptr) {
            step_ = Step::kListing;
            swept_ = true;
            pa_operation_unref(list);
        }
    }

    void Apply(const pa_sink_input_info& stream) {
        if (!word_ || !IsMarked(stream) || !stream.has_volume || !stream.volume_writable) {
            return;
        }
        const pa_cvolume volume = ChannelVolumes(stream.volume, stream.channel_map, *word_);
        pa_operation* change =
            pa_context_set_sink_input_volume(context_, stream.index, &volume, nullptr, nullptr);
        if (change != nullptr) {
            pa_operation_unref(change);
        }
    }

    static void OnConnect(pa_mainloop_api*, void* self) {
        static_cast<PulseWaveOut*>(self)->Connect();
    }

    // The subscription goes out before the first sweep, so that a stream made in between is
    // seen by one of them at least.
    static void OnState(pa_context* context, void* self) {
        auto* out = static_cast<PulseWaveOut*>(self);
        if (pa_context_get_state(context) != PA_CONTEXT_READY) {
            return;
        }
        pa_operation* subscribe =
            pa_context_subscribe(context, PA_SUBSCRIPTION_MASK_SINK_INPUT, nullptr, nullptr);
        if (subscribe != nullptr) {
            pa_operation_unref(subscribe);
        }
        out->Sweep();
    }

    static void OnSwept(pa_context*, const pa_sink_input_info* stream, int eol, void* self) {
        auto* out = static_cast<PulseWaveOut*>(self);
        if (eol == 0 && stream != nullptr) {
            out->Apply(*stream);
            return;
        }
        out->step_ = Step::kIdle;
        out->Sweep();
    }

    static void OnStreamEvent(pa_context* context, pa_subscription_event_type_t type,
                              std::uint32_t index, void* self) {
        if ((type & PA_SUBSCRIPTION_EVENT_FACILITY_MASK) != PA_SUBSCRIPTION_EVENT_SINK_INPUT ||
            (type & PA_SUBSCRIPTION_EVENT_TYPE_MASK) != PA_SUBSCRIPTION_EVENT_NEW) {
            return;
        }
        pa_operation* query = pa_context_get_sink_input_info(context, index, OnNewStream, self);
        if (query != nullptr) {
            pa_operation_unref(query);
        }
    }

    static void OnNewStream(pa_context*, const pa_sink_input_info* stream, int eol, void* self) {
        if (eol == 0 && stream != nullptr) {
            static_cast<PulseWaveOut*>(self)->Apply(*stream);
        }
    }

    pa_threaded_mainloop* loop_ = nullptr;
    pa_context* context_ = nullptr;
    bool connectQueued_ = false;
    std::optional<std::uint32_t> word_;
    bool swept_ = true;
    Step step_ = Step::kIdle;
};

}  // namespace

std::unique_ptr<WaveOut> CreateSystemWaveOut() {
    return std::make_unique<PulseWaveOut>();
}

}  // namespace velmo
