#include "channel/report_queue.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "channel/messages.h"

namespace velmo {

void ReportQueue::PushLength(std::int32_t milliseconds) {
    waiting_.push_back({LengthReport(milliseconds), Kind::kLength});
}

void ReportQueue::PushPosition(std::int32_t milliseconds) {
    std::erase_if(waiting_, [](const Report& report) { return report.kind == Kind::kPosition; });
    waiting_.push_back({PositionReport(milliseconds), Kind::kPosition});
}

void ReportQueue::PushStop() {
    waiting_.push_back({StopReport(), Kind::kStop});
}

void ReportQueue::PushClosed() {
    waiting_.push_back({WindowClosedReport(), Kind::kClosed});
}

void ReportQueue::PushError(std::string_view reason) {
    waiting_.push_back({FileErrorReport(reason), Kind::kError});
}

void ReportQueue::DropForOpen() {
    waiting_.clear();
}

void ReportQueue::DropForResume() {
    std::erase_if(waiting_, [](const Report& report) {
        return report.kind == Kind::kPosition || report.kind == Kind::kStop ||
               report.kind == Kind::kClosed;
    });
}

std::int32_t ReportMilliseconds(double seconds) {
    if (std::isnan(seconds)) {
        return 0;
    }
    constexpr double kLowest = std::numeric_limits<std::int32_t>::min();
    constexpr double kHighest = std::numeric_limits<std::int32_t>::max();
    return static_cast<std::int32_t>(std::clamp(std::round(seconds * 1000.0), kLowest, kHighest));
}

}  // namespace velmo
