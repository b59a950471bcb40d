// The slot watch on Windows: the registry value is polled.
#include "channel/slot_watch.h"

#include <windows.h>

#include <algorithm>

namespace velmo {

struct SlotWatch::Watcher {};

SlotWatch::SlotWatch(const MailboxStore&, Mode) : watcher_(std::make_unique<Watcher>()) {}
SlotWatch::~SlotWatch() = default;

int SlotWatch::Descriptor() const {
    return -1;
}

std::optional<std::chrono::milliseconds> SlotWatch::LookEvery() const {
    return kPollInterval;
}

bool SlotWatch::TakeNotices() {
    return true;
}

bool SlotWatch::Wait(std::optional<std::chrono::milliseconds> timeout) {
    const auto pause =
        std::clamp(timeout.value_or(kPollInterval), std::chrono::milliseconds(0), kPollInterval);
    Sleep(static_cast<DWORD>(pause.count()));
    return true;
}

}  // namespace velmo
