#include "video_window_source.h"

#include <exception>
#include <iostream>

namespace kvo {

VideoWindow* VideoWindowSource::Window() {
    if (enabled_ && !window_) {
        try {
            window_ = std::make_unique<VideoWindow>();
        } catch (const std::exception& error) {
            std::cerr << "Kvo: " << error.what() << "; video is not shown\n";
            enabled_ = false;
        }
    }
    return window_.get();
}

}  // namespace kvo
