// The module's event log: one line per event, for tests and for watching a session.
#pragma once

#include <string>
#include <string_view>

namespace velmo {

// Appends "<tag> <event>[ <detail>]" lines to a file that several module processes may share:
// the file is opened for appending and each line goes out in one write, so lines never mix.
class EventLog {
  public:
    // Without a path nothing is logged.
    EventLog(const char* path, std::string_view tag);
    ~EventLog();
    EventLog(const EventLog&) = delete;
    EventLog& operator=(const EventLog&) = delete;

    void Add(std::string_view event, std::string_view detail = {});

  private:
    int fd_ = -1;
    std::string tag_;
};

}  // namespace velmo
