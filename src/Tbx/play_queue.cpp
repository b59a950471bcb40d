#include "Tbx/play_queue.h"

namespace velmo {

std::optional<std::string> PlayQueue::Current() const {
    if (index_ >= files_.size()) {
        return std::nullopt;
    }
    return files_[index_];
}

std::optional<std::string> PlayQueue::Next() {
    if (!CanGoNext()) {
        return std::nullopt;
    }
    ++index_;
    return Current();
}

std::optional<std::string> PlayQueue::Previous() {
    if (!CanGoPrevious()) {
        return std::nullopt;
    }
    --index_;
    return Current();
}

std::optional<std::string> PlayQueue::Ended(bool repeatOn) {
    return repeatOn ? std::nullopt : Next();
}

std::optional<std::string> PlayQueue::DropCurrent() {
    if (index_ >= files_.size()) {
        return std::nullopt;
    }
    files_.erase(files_.begin() + std::ptrdiff_t(index_));
    return Current();
}

}  // namespace velmo
