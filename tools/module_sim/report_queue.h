// Reports to the toolbar that wait for a free slot.
#pragma once

#include <cstdint>
#include <deque>
#include <string>

namespace velmo {

// Keeps every length and stop report in order, but only the newest position: an older
// position is worthless once a newer one is known.
class ReportQueue {
  public:
    void AddLength(std::int32_t length);
    void AddPosition(std::int32_t position);
    void AddStop();
    void DropPosition();
    void Clear();

    bool Empty() const { return reports_.empty(); }
    const std::string& Front() const { return reports_.front().text; }
    void Pop() { reports_.pop_front(); }

  private:
    struct Report {
        bool position;
        std::string text;
    };
    std::deque<Report> reports_;
};

}  // namespace velmo
