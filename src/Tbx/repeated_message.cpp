#include "Tbx/repeated_message.h"

#include <algorithm>
#include <deque>

namespace velmo {

namespace {

// The repeats waiting for an empty slot, first in line first; every dialog of the toolbar
// writes the same slot, so they share the one line.
std::deque<RepeatedMessage*>& Line() {
    static std::deque<RepeatedMessage*> line;
    return line;
}

void Leave(RepeatedMessage* repeat) {
    auto& line = Line();
    line.erase(std::remove(line.begin(), line.end(), repeat), line.end());
}

// A repeat that has not asked while another asked twice has stopped (its dialog hid or let go
// of its target): it no longer holds up the line.
constexpr int kStoppedAfter = 2;

}  // namespace

RepeatedMessage::~RepeatedMessage() {
    Leave(this);
}

void RepeatedMessage::Send(MailboxStore& store, const std::string& text) {
    if (text != last_) {
        Leave(this);
        store.Write(text);
        last_ = text;
        return;
    }
    auto& line = Line();
    othersAsked_ = 0;
    if (std::find(line.begin(), line.end(), this) == line.end()) {
        line.push_back(this);
    }
    for (RepeatedMessage* waiting : line) {
        waiting->othersAsked_ += waiting != this ? 1 : 0;
    }
    line.erase(std::remove_if(line.begin(), line.end(),
                              [](const RepeatedMessage* waiting) {
                                  return waiting->othersAsked_ >= kStoppedAfter;
                              }),
               line.end());
    if (line.front() != this) {
        return;
    }
    if (store.WriteIf([](const std::string& slot) { return slot.empty(); }, text)) {
        line.pop_front();
    }
}

}  // namespace velmo
