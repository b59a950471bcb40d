// libpulse, loaded the first time the wave-out calls it instead of by the dynamic loader at every
// start: the library and the sound-file and codec libraries it pulls in cost start-up time and
// memory in every run, and most runs never touch the volume. Each function the wave-out uses is
// defined here and hands on to the library's own; without the library it returns null or zero,
// so the wave-out does nothing, as with no server.
#include <dlfcn.h>
#include <pulse/pulseaudio.h>

#include <type_traits>

namespace {

void* Library() {
    static void* const library = dlopen("libpulse.so.0", RTLD_NOW | RTLD_LOCAL);
    return library;
}

// kOwn names the stand-in, so that each function finds the library's one once.
template <auto kOwn, typename... Arguments>
auto Forward(const char* name, Arguments... arguments) {
    using Function = std::remove_pointer_t<decltype(kOwn)>;
    using Result = std::invoke_result_t<Function*, Arguments...>;
    static Function* const own = [name] {
        void* library = Library();
        return library == nullptr ? nullptr : reinterpret_cast<Function*>(dlsym(library, name));
    }();
    if (own == nullptr) {
        return Result();
    }
    return own(arguments...);
}

}  // namespace

pa_threaded_mainloop* pa_threaded_mainloop_new() {
    return Forward<&pa_threaded_mainloop_new>("pa_threaded_mainloop_new");
}
int pa_threaded_mainloop_start(pa_threaded_mainloop* loop) {
    return Forward<&pa_threaded_mainloop_start>("pa_threaded_mainloop_start", loop);
}
void pa_threaded_mainloop_stop(pa_threaded_mainloop* loop) {
    Forward<&pa_threaded_mainloop_stop>("pa_threaded_mainloop_stop", loop);
}
void pa_threaded_mainloop_free(pa_threaded_mainloop* loop) {
    Forward<&pa_threaded_mainloop_free>("pa_threaded_mainloop_free", loop);
}
void pa_threaded_mainloop_lock(pa_threaded_mainloop* loop) {
    Forward<&pa_threaded_mainloop_lock>("pa_threaded_mainloop_lock", loop);
}
void pa_threaded_mainloop_unlock(pa_threaded_mainloop* loop) {
    Forward<&pa_threaded_mainloop_unlock>("pa_threaded_mainloop_unlock", loop);
}
pa_mainloop_api* pa_threaded_mainloop_get_api(pa_threaded_mainloop* loop) {
    return Forward<&pa_threaded_mainloop_get_api>("pa_threaded_mainloop_get_api", loop);
}
void pa_mainloop_api_once(pa_mainloop_api* api, void (*callback)(pa_mainloop_api*, void*),
                          void* userdata) {
    Forward<&pa_mainloop_api_once>("pa_mainloop_api_once", api, callback, userdata);
}
pa_context* pa_context_new(pa_mainloop_api* api, const char* name) {
    return Forward<&pa_context_new>("pa_context_new", api, name);
}
int pa_context_connect(pa_context* context, const char* server, pa_context_flags_t flags,
                       const pa_spawn_api* api) {
    return Forward<&pa_context_connect>("pa_context_connect", context, server, flags, api);
}
void pa_context_disconnect(pa_context* context) {
    Forward<&pa_context_disconnect>("pa_context_disconnect", context);
}
void pa_context_unref(pa_context* context) {
    Forward<&pa_context_unref>("pa_context_unref", context);
}
pa_context_state_t pa_context_get_state(const pa_context* context) {
    return Forward<&pa_context_get_state>("pa_context_get_state", context);
}
void pa_context_set_state_callback(pa_context* context, pa_context_notify_cb_t callback,
                                   void* userdata) {
    Forward<&pa_context_set_state_callback>("pa_context_set_state_callback", context, callback,
                                            userdata);
}
void pa_context_set_subscribe_callback(pa_context* context, pa_context_subscribe_cb_t callback,
                                       void* userdata) {
    Forward<&pa_context_set_subscribe_callback>("pa_context_set_subscribe_callback", context,
                                                callback, userdata);
}
pa_operation* pa_context_subscribe(pa_context* context, pa_subscription_mask_t mask,
                                   pa_context_success_cb_t callback, void* userdata) {
    return Forward<&pa_context_subscribe>("pa_context_subscribe", context, mask, callback,
                                          userdata);
}
pa_operation* pa_context_get_sink_input_info(pa_context* context, uint32_t index,
                                             pa_sink_input_info_cb_t callback, void* userdata) {
    return Forward<&pa_context_get_sink_input_info>("pa_context_get_sink_input_info", context,
                                                    index, callback, userdata);
}
pa_operation* pa_context_get_sink_input_info_list(pa_context* context,
                                                  pa_sink_input_info_cb_t callback,
                                                  void* userdata) {
    return Forward<&pa_context_get_sink_input_info_list>("pa_context_get_sink_input_info_list",
                                                         context, callback, userdata);
}
pa_operation* pa_context_set_sink_input_volume(pa_context* context, uint32_t index,
                                               const pa_cvolume* volume,
                                               pa_context_success_cb_t callback, void* userdata) {
    return Forward<&pa_context_set_sink_input_volume>("pa_context_set_sink_input_volume", context,
                                                      index, volume, callback, userdata);
}
void pa_operation_unref(pa_operation* operation) {
    Forward<&pa_operation_unref>("pa_operation_unref", operation);
}
const char* pa_proplist_gets(const pa_proplist* list, const char* key) {
    return Forward<&pa_proplist_gets>("pa_proplist_gets", list, key);
}
