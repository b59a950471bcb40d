#include "pretend_player.h"

#include <algorithm>

namespace velmo {

PretendPlayer::PretendPlayer(std::int32_t length, std::chrono::milliseconds positionEvery,
                             ReportQueue& reports)
    : length_(length), positionEvery_(positionEvery), reports_(reports) {}

void PretendPlayer::Open(Clock::time_point now) {
    reports_.DropForOpen();
    reports_.PushLength(length_);
    loaded_ = true;
    ended_ = false;
    position_ = 0;
    Resume(now);
}

void PretendPlayer::Play(Clock::time_point now) {
    if (!loaded_ || playing_) {
        return;
    }
    if (ended_) {
        ended_ = false;
        position_ = 0;
    }
    reports_.DropForResume();
    Resume(now);
}

void PretendPlayer::Pause(Clock::time_point now) {
    if (playing_) {
        position_ = PositionAt(now);
        playing_ = false;
    }
}

void PretendPlayer::Stop() {
    playing_ = false;
    ended_ = false;
    position_ = 0;
    reports_.DropForResume();
}

void PretendPlayer::Seek(std::int64_t position, Clock::time_point now) {
    if (!loaded_) {
        return;
    }
    position_ = std::clamp<std::int64_t>(position, 0, length_);
    reports_.DropForResume();
    const bool replay = ended_ && position_ == 0;
    ended_ = false;
    if (playing_ || replay) {
        Resume(now);
    }
}

void PretendPlayer::Advance(Clock::time_point now) {
    if (!playing_) {
        return;
    }
    const std::int64_t position = PositionAt(now);
    if (position >= length_) {
        position_ = length_;
        playing_ = false;
        ended_ = true;
        reports_.PushStop();
        return;
    }
    if (positionEvery_.count() > 0 && now >= nextReport_) {
        reports_.PushPosition(static_cast<std::int32_t>(position));
        nextReport_ = now + positionEvery_;
    }
}

std::optional<PretendPlayer::Clock::time_point> PretendPlayer::NextDue() const {
    if (!playing_) {
        return std::nullopt;
    }
    const Clock::time_point end = resumed_ + std::chrono::milliseconds(length_ - position_);
    return positionEvery_.count() > 0 ? std::min(end, nextReport_) : end;
}

std::int64_t PretendPlayer::PositionAt(Clock::time_point now) const {
    if (!playing_) {
        return position_;
    }
    const auto played = std::chrono::duration_cast<std::chrono::milliseconds>(now - resumed_);
    return position_ + played.count();
}

void PretendPlayer::Resume(Clock::time_point now) {
    playing_ = true;
    resumed_ = now;
    nextReport_ = now + positionEvery_;
}

}  // namespace velmo
