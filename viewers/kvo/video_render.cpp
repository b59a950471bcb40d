#include "video_render.h"

#include <mpv/render_gl.h>

#include <stdexcept>
#include <string>

namespace kvo {

namespace {

void* ProcAddress(void* context, const char* name) {
    return reinterpret_cast<void*>(static_cast<QOpenGLContext*>(context)->getProcAddress(name));
}

// Called on a libmpv thread: the drawing happens on the window's.
void PictureChanged(void* window) {
    auto* target = static_cast<VideoWindow*>(window);
    QMetaObject::invokeMethod(
        target, [target] { target->Redraw(); }, Qt::QueuedConnection);
}

}  // namespace

VideoRender::VideoRender(mpv_handle* mpv, VideoWindow& window) : window_(window) {
    QOpenGLContext& context = window.Context();
    if (!context.makeCurrent(&window)) {
        throw std::runtime_error("the video window's OpenGL context cannot be used");
    }
    mpv_opengl_init_params gl{ProcAddress, &context};
    char api[] = MPV_RENDER_API_TYPE_OPENGL;
    mpv_render_param parameters[] = {
        {MPV_RENDER_PARAM_API_TYPE, api},
        {MPV_RENDER_PARAM_OPENGL_INIT_PARAMS, &gl},
        {MPV_RENDER_PARAM_INVALID, nullptr},
    };
    if (const int status = mpv_render_context_create(&render_, mpv, parameters); status < 0) {
        throw std::runtime_error(std::string("libmpv cannot draw into the window: ") +
                                 mpv_error_string(status));
    }
    mpv_render_context_set_update_callback(render_, PictureChanged, &window);
    window.SetPainter(
        [this](unsigned fbo, QSize pixels, bool unseen) { Draw(fbo, pixels, unseen); });
    swapped_ = QObject::connect(&window, &VideoWindow::swapped,
                                [this] { mpv_render_context_report_swap(render_); });
}

VideoRender::~VideoRender() {
    QObject::disconnect(swapped_);
    window_.SetPainter({});
    window_.Context().makeCurrent(&window_);
    mpv_render_context_free(render_);
}

void VideoRender::Draw(unsigned fbo, QSize pixels, bool unseen) {
    mpv_render_context_update(render_);
    mpv_opengl_fbo target{static_cast<int>(fbo), pixels.width(), pixels.height(), 0};
    int flip = 1;
    int skip = unseen ? 1 : 0;
    mpv_render_param parameters[] = {
        {MPV_RENDER_PARAM_OPENGL_FBO, &target},
        {MPV_RENDER_PARAM_FLIP_Y, &flip},
        {MPV_RENDER_PARAM_SKIP_RENDERING, &skip},
        {MPV_RENDER_PARAM_INVALID, nullptr},
    };
    mpv_render_context_render(render_, parameters);
}

}  // namespace kvo
