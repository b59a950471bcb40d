// The slot watch on Linux: inotify on the slot's folder and on the three folders above it.
#include <poll.h>
#include <sys/inotify.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <string>

#include "channel/ascii_case.h"
#include "channel/slot_watch.h"

namespace velmo {

namespace {

// Without any folder to watch (the config folder itself is gone) the watch is tried again
// this often.
constexpr std::chrono::milliseconds kRearmEvery{1000};

constexpr std::uint32_t kDropped = IN_IGNORED | IN_DELETE_SELF | IN_MOVE_SELF;
constexpr std::uint32_t kSlotEvents = IN_CLOSE_WRITE | IN_MOVED_TO | IN_MOVED_FROM | IN_DELETE |
                                      IN_MODIFY | IN_CREATE | IN_DELETE_SELF | IN_MOVE_SELF;
constexpr std::uint32_t kFolderEvents =
    IN_CREATE | IN_MOVED_TO | IN_DELETE_SELF | IN_MOVE_SELF | IN_ONLYDIR;

std::string Parent(const std::string& path) {
    const auto slash = path.find_last_of('/');
    return slash == std::string::npos || slash == 0 ? std::string("/") : path.substr(0, slash);
}

std::string BaseName(const std::string& path) {
    const auto slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace

struct SlotWatch::Watcher {
    int fd = -1;
    // Folder watches from the folder holding the config folder down to the slot's folder; -1
    // where not armed.
    std::array<std::string, 4> folders;
    std::array<int, 4> watches{-1, -1, -1, -1};
    std::string slotName = LowerAsciiLetters(MailboxStore::kValue);

    // Watches every folder anew: one removed, moved or made again is watched where it now
    // stands, not where it stood.
    void Arm() {
        for (int& watch : watches) {
            if (watch >= 0) {
                inotify_rm_watch(fd, watch);
            }
        }
        for (std::size_t i = 0; i < folders.size(); ++i) {
            const std::uint32_t events = i + 1 == folders.size() ? kSlotEvents : kFolderEvents;
            watches[i] = inotify_add_watch(fd, folders[i].c_str(), events);
        }
    }
    bool AnyArmed() const {
        return std::any_of(watches.begin(), watches.end(), [](int watch) { return watch >= 0; });
    }
    // Whether a notice may mean a changed slot, or a folder that must be watched again. The
    // notices of a watch dropped by an earlier arming name no watch of ours any more.
    bool MayMeanSlotChange(const inotify_event& event, bool& rearm) const {
        if ((event.mask & IN_Q_OVERFLOW) != 0) {
            rearm = true;
            return true;
        }
        const auto watch = std::find(watches.begin(), watches.end(), event.wd);
        if (event.wd < 0 || watch == watches.end()) {
            return false;
        }
        if ((event.mask & kDropped) != 0) {
            rearm = true;
            return true;
        }
        const std::string name = event.len > 0 ? event.name : "";
        const auto level = static_cast<std::size_t>(watch - watches.begin());
        if (level + 1 == folders.size()) {
            return name == slotName;
        }
        if (name == BaseName(folders[level + 1])) {
            rearm = true;
            return true;
        }
        return false;
    }
};

SlotWatch::SlotWatch(const MailboxStore& store, Mode mode) : watcher_(std::make_unique<Watcher>()) {
    const std::string section = store.SectionLocation();
    watcher_->folders = {Parent(Parent(Parent(section))), Parent(Parent(section)), Parent(section),
                         section};
    if (mode == Mode::kNotify) {
        watcher_->fd = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    }
    if (watcher_->fd < 0) {
        if (mode == Mode::kNotify) {
            std::fprintf(stderr,
                         "mailbox: changes of %s cannot be watched, polling every %lld ms\n",
                         section.c_str(), static_cast<long long>(kPollInterval.count()));
        }
        return;
    }
    watcher_->Arm();
}

SlotWatch::~SlotWatch() {
    if (watcher_->fd >= 0) {
        ::close(watcher_->fd);
    }
}

int SlotWatch::Descriptor() const {
    return watcher_->fd;
}

std::optional<std::chrono::milliseconds> SlotWatch::LookEvery() const {
    if (watcher_->fd < 0) {
        return kPollInterval;
    }
    if (!watcher_->AnyArmed()) {
        return kRearmEvery;
    }
    return std::nullopt;
}

bool SlotWatch::TakeNotices() {
    if (watcher_->fd < 0) {
        return true;
    }
    bool changed = false;
    bool rearm = !watcher_->AnyArmed();
    alignas(inotify_event) char buffer[4096];
    for (;;) {
        const ssize_t got = ::read(watcher_->fd, buffer, sizeof buffer);
        if (got <= 0) {
            break;
        }
        for (ssize_t at = 0; at < got;) {
            const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
            changed = watcher_->MayMeanSlotChange(*event, rearm) || changed;
            at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
        }
    }
    if (rearm) {
        watcher_->Arm();
        // Something may have been written before the new folder was watched.
        changed = true;
    }
    return changed;
}

bool SlotWatch::Wait(std::optional<std::chrono::milliseconds> timeout) {
    std::optional<std::chrono::milliseconds> limit = LookEvery();
    if (timeout && (!limit || *timeout < *limit)) {
        limit = timeout;
    }
    if (watcher_->fd < 0) {
        const auto pause = std::max(limit.value_or(kPollInterval), std::chrono::milliseconds(0));
        ::usleep(static_cast<useconds_t>(pause.count() * 1000));
        return true;
    }
    pollfd waiting{watcher_->fd, POLLIN, 0};
    ::poll(&waiting, 1, limit ? static_cast<int>(std::max<long long>(limit->count(), 0)) : -1);
    return TakeNotices();
}

}  // namespace velmo
