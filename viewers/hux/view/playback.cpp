#include "playback.h"

#include <algorithm>

namespace hux {

void Playback::Open(std::int64_t length, Clock::time_point now) {
    length_ = std::max<std::int64_t>(length, 0);
    position_ = 0;
    ended_ = false;
    playing_ = length_ > 0;
    since_ = now;
}

void Playback::Play(Clock::time_point now) {
    if (length_ == 0) {
        return;
    }
    Advance(now);
    if (ended_) {
        position_ = 0;
        ended_ = false;
    }
    playing_ = true;
    since_ = now;
}

void Playback::Pause(Clock::time_point now) {
    Advance(now);
    playing_ = false;
}

void Playback::Stop() {
    playing_ = false;
    ended_ = false;
    position_ = 0;
}

void Playback::Seek(std::int64_t milliseconds, Clock::time_point now) {
    Advance(now);
    position_ = std::clamp<std::int64_t>(milliseconds, 0, length_);
    since_ = now;
    if (ended_ && length_ > 0) {
        ended_ = false;
        playing_ = true;
    }
}

bool Playback::Advance(Clock::time_point now) {
    if (!playing_) {
        return false;
    }
    const auto elapsed = std::chrono::duration_cast<std::chrono::milliseconds>(now - since_);
    position_ = std::min(position_ + elapsed.count(), length_);
    since_ += elapsed;
    if (position_ < length_) {
        return false;
    }
    playing_ = false;
    ended_ = true;
    return true;
}

}  // namespace hux
