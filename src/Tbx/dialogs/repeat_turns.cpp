#include "Tbx/dialogs/repeat_turns.h"

#include <algorithm>

namespace velmo {

namespace {

// A repeat that has not asked while another asked twice has stopped (its dialog hid or let go
// of its target): it no longer holds up the line.
constexpr int kStoppedAfter = 2;

}  // namespace

bool RepeatTurns::Ask(const RepeatedMessage* repeat) {
    const auto asking = std::find_if(line_.begin(), line_.end(), [repeat](const Waiting& waiting) {
        return waiting.repeat == repeat;
    });
    if (asking == line_.end()) {
        line_.push_back({repeat, 0});
    } else {
        asking->othersAsked = 0;
    }
    for (Waiting& waiting : line_) {
        waiting.othersAsked += waiting.repeat != repeat ? 1 : 0;
    }
    line_.erase(
        std::remove_if(line_.begin(), line_.end(),
                       [](const Waiting& waiting) { return waiting.othersAsked >= kStoppedAfter; }),
        line_.end());
    return line_.front().repeat == repeat;
}

void RepeatTurns::Leave(const RepeatedMessage* repeat) {
    line_.erase(
        std::remove_if(line_.begin(), line_.end(),
                       [repeat](const Waiting& waiting) { return waiting.repeat == repeat; }),
        line_.end());
}

}  // namespace velmo
