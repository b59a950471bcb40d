// The slot watch on Linux: inotify on the slot's folder and on the two folders above it.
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

constexpr std::uint32_t kSlotEvents = IN_CLOSE_WRITE | IN_MOVED_TO | IN_MOVED_FROM | IN_DELETE |
                                      IN_MODIFY | IN_CREATE | IN_DELETE_SELF | IN_MOVE_SELF;
constexpr std::uint32_t kFolderEvents = IN_CREATE | IN_MOVED_TO | IN_ONLYDIR;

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
    // Folder watches from the config folder down to the slot's folder; -1 where not armed.
    std::array<std::string, 3> folders;
    std::array<int, 3> watches{-1, -1, -1};
    std::string slotName = LowerAsciiLetters(MailboxStore::kValue);

    void Arm() {
        for (std::size_t i = 0; i < folders.size(); ++i) {
            const std::uint32_t events = i + 1 == folders.size() ? kSlotEvents : kFolderEvents;
            watches[i] = inotify_add_watch(fd, folders[i].c_str(), events);
        }
    }
    bool SlotArmed() const { return watches.back() >= 0; }
    bool AnyArmed() const {
        return std::any_of(watches.begin(), watches.end(), [](int watch) { return watch >= 0; });
    }
    // Whether a notice may mean a changed slot, or a folder that must be watched again.
    bool MayMeanSlotChange(const inotify_event& event, bool& rearm) const {
        const std::string name = event.len > 0 ? event.name : "";
        if (event.wd == watches.back()) {
            if ((event.mask & (IN_DELETE_SELF | IN_MOVE_SELF | IN_IGNORED)) != 0) {
                rearm = true;
                return true;
            }
            return name == slotName;
        }
        for (std::size_t i = 0; i + 1 < folders.size(); ++i) {
            if (event.wd == watches[i] && name == BaseName(folders[i + 1])) {
                rearm = true;
                return true;
            }
        }
        return (event.mask & IN_Q_OVERFLOW) != 0;
    }
};

SlotWatch::SlotWatch(const MailboxStore& store, Mode mode) : watcher_(std::make_unique<Watcher>()) {
    const std::string section = store.SectionLocation();
    watcher_->folders = {Parent(Parent(section)), Parent(section), section};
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
