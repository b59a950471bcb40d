// Reports to the toolbar that wait for an empty mailbox, in the order they were made.
#pragma once

#include <cstdint>
#include <deque>
#include <string>

namespace kvo {

// Every length and end-of-playback report is kept; of the position reports only the newest,
// since an older position is of no use once a newer one is known.
class ReportQueue {
  public:
    void PushLength(std::int32_t milliseconds);
    void PushPosition(std::int32_t milliseconds);
    void PushStop();
    // Forgets the position and end-of-playback reports, which playing on has made untrue.
    void DropPlaybackReports();
    void Clear() { waiting_.clear(); }

    bool Empty() const { return waiting_.empty(); }
    const std::string& Front() const { return waiting_.front().text; }
    void Pop() { waiting_.pop_front(); }

  private:
    enum class Kind { kLength, kPosition, kStop };
    struct Report {
        std::string text;
        Kind kind;
    };
    std::deque<Report> waiting_;
};

// Seconds as libmpv gives them, in the 32-bit milliseconds of the reports (clamped).
std::int32_t ReportMilliseconds(double seconds);

}  // namespace kvo
