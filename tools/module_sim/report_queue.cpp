#include "report_queue.h"

#include <algorithm>

#include "channel/messages.h"

namespace velmo {

void ReportQueue::AddLength(std::int32_t length) {
    reports_.push_back({false, LengthReport(length)});
}

void ReportQueue::AddPosition(std::int32_t position) {
    DropPosition();
    reports_.push_back({true, PositionReport(position)});
}

void ReportQueue::AddStop() {
    reports_.push_back({false, StopReport()});
}

void ReportQueue::DropPosition() {
    std::erase_if(reports_, [](const Report& report) { return report.position; });
}

void ReportQueue::Clear() {
    reports_.clear();
}

}  // namespace velmo
