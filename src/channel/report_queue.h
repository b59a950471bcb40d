// A module's reports to the toolbar, waiting for an empty slot, in the order they were made.
#pragma once

#include <cstdint>
#include <deque>
#include <string>
#include <string_view>

namespace velmo {

// What is kept while the slot is busy:
// - every Length, Stop, Closed and Error report, in order;
// - of the Position reports only the newest: an older position is of no use once a newer one
//   is known;
// - a new Open drops everything waiting, which spoke of the earlier file;
// - a resume (Play, or playing on after a seek) drops the waiting Position, Stop and Closed
//   reports, which playing on has made untrue.
class ReportQueue {
  public:
    void PushLength(std::int32_t milliseconds);
    void PushPosition(std::int32_t milliseconds);
    void PushStop();
    void PushClosed();
    void PushError(std::string_view reason);
    void DropForOpen();
    void DropForResume();

    bool Empty() const { return waiting_.empty(); }
    const std::string& Front() const { return waiting_.front().text; }
    void Pop() { waiting_.pop_front(); }

  private:
    enum class Kind { kLength, kPosition, kStop, kClosed, kError };
    struct Report {
        std::string text;
        Kind kind;
    };
    std::deque<Report> waiting_;
};

// Seconds, as players count them, in the 32-bit milliseconds of the reports (clamped).
std::int32_t ReportMilliseconds(double seconds);

}  // namespace velmo
