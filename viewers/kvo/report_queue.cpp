#include "report_queue.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "channel/messages.h"

namespace kvo {

void ReportQueue::PushLength(std::int32_t milliseconds) {
    waiting_.push_back({velmo::LengthReport(milliseconds), Kind::kLength});
}

void ReportQueue::PushPosition(std::int32_t milliseconds) {
    std::erase_if(waiting_, [](const Report& report) { return report.kind == Kind::kPosition; });
    waiting_.push_back({velmo::PositionReport(milliseconds), Kind::kPosition});
}

void ReportQueue::PushStop() {
    waiting_.push_back({velmo::StopReport(), Kind::kStop});
}

void ReportQueue::DropPlaybackReports() {
    std::erase_if(waiting_, [](const Report& report) { return report.kind != Kind::kLength; });
}

std::int32_t ReportMilliseconds(double seconds) {
    if (std::isnan(seconds)) {
        return 0;
    }
    constexpr double kLowest = std::numeric_limits<std::int32_t>::min();
    constexpr double kHighest = std::numeric_limits<std::int32_t>::max();
    return static_cast<std::int32_t>(std::clamp(std::round(seconds * 1000.0), kLowest, kHighest));
}

}  // namespace kvo
