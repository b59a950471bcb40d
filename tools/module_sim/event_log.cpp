#include "event_log.h"

#include <fcntl.h>
#include <unistd.h>

#include <string>

namespace velmo {

EventLog::EventLog(const char* path, std::string_view tag) : tag_(tag) {
    if (path != nullptr && *path != '\0') {
        fd_ = ::open(path, O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    }
}

EventLog::~EventLog() {
    if (fd_ >= 0) {
        ::close(fd_);
    }
}

void EventLog::Add(std::string_view event, std::string_view detail) {
    if (fd_ < 0) {
        return;
    }
    std::string line;
    line.append(tag_).append(" ").append(event);
    if (!detail.empty()) {
        line.append(" ");
        // A line break in slot contents would split the event over two lines.
        for (const char c : detail) {
            line.append(c == '\n' ? "\\n" : c == '\r' ? "\\r" : std::string(1, c));
        }
    }
    line.append("\n");
    // The log is a diagnostic aid: a failed write must not stop the module.
    [[maybe_unused]] const ssize_t written = ::write(fd_, line.data(), line.size());
}

}  // namespace velmo
