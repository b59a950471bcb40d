// The mailbox as a file slot: $XDG_CONFIG_HOME/Ulvo/Velmo/<value>, replaced atomically.
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <optional>
#include <random>
#include <string>

#include "base/error.h"
#include "channel/ascii_case.h"
#include "channel/mailbox_store.h"
#include "platform/bounded_flock.h"
#include "platform/owned_descriptor.h"

namespace velmo {

namespace {

// A mailbox message is a short line; anything larger is not ours.
constexpr std::size_t kMaxValueBytes = MailboxStore::kMaxTextBytes;

std::string ConfigRoot() {
    if (const char* xdg = std::getenv("XDG_CONFIG_HOME"); xdg != nullptr && *xdg == '/') {
        return xdg;
    }
    const char* home = std::getenv("HOME");
    return std::string(home != nullptr ? home : "") + "/.config";
}

bool EnsureFolder(const std::string& path) {
    if (::mkdir(path.c_str(), 0700) == 0) {
        return true;
    }
    struct stat info {};
    return errno == EEXIST && ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

bool WriteAll(int fd, std::string_view text) {
    while (!text.empty()) {
        const ssize_t written = ::write(fd, text.data(), text.size());
        if (written < 0 && errno == EINTR) {
            continue;
        }
        if (written <= 0) {
            return false;
        }
        text.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

// The writers' lock: an advisory lock on the slot's folder itself, held for one check and
// write. Nothing a folder's content can hold (a link, a folder or another user's file in the
// lock file's place) defeats it; a folder that is not the user's own cannot be locked at all,
// and the writer fails. The lock file beside the slot is taken as well, for modules that lock
// only that, and alone where folders cannot be locked (NFS locks only files open for
// writing), provided it is a plain file of the user's own.
class WritersLock {
  public:
    // Locks the folder that stands at section when the lock is granted (it may have been
    // removed and made again while this writer waited). Another writer holds the lock for one
    // check and write; one that keeps it past the bound has stopped or is not ours, and this
    // writer fails rather than keep the caller waiting.
    explicit WritersLock(const std::string& section, std::string_view value) {
        const Clock::time_point deadline = Clock::now() + kLockBound;
        for (;;) {
            folder_ = ::open(section.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
            const bool own = folder_ >= 0 && OwnPrivateFolder();
            const FlockTaken folderLocked =
                own ? TakeFlockBefore(folder_, deadline) : FlockTaken::kUnlockable;
            const FlockTaken fileLocked = own && folderLocked != FlockTaken::kBusy
                                              ? TakeLockFile(deadline)
                                              : FlockTaken::kUnlockable;
            if (!own || folderLocked == FlockTaken::kBusy || fileLocked == FlockTaken::kBusy ||
                (folderLocked != FlockTaken::kYes && fileLocked != FlockTaken::kYes)) {
                Release();
                throw Error(FillName(kSetDataFailed, value));
            }
            if (StillStandsAt(section)) {
                break;
            }
            Release();
        }
    }
    ~WritersLock() { Release(); }
    WritersLock(const WritersLock&) = delete;
    WritersLock& operator=(const WritersLock&) = delete;

    // The locked folder, for writing into it by descriptor rather than by its path.
    int Folder() const { return folder_; }
    // Whether the locked folder was removed while this writer held it.
    bool FolderGone() const {
        struct stat info {};
        return ::fstat(folder_, &info) != 0 || info.st_nlink == 0;
    }

  private:
    using Clock = std::chrono::steady_clock;
    // A writer keeps the lock well under a millisecond; tens of them may queue for it.
    static constexpr std::chrono::milliseconds kLockBound{40};

    // Others may not change what lies in the folder: a folder of ours that others may use is
    // closed to them, as the store makes it.
    bool OwnPrivateFolder() const {
        struct stat info {};
        if (::fstat(folder_, &info) != 0 || info.st_uid != ::geteuid()) {
            return false;
        }
        const mode_t mode = info.st_mode & 07777;
        return (mode & 07077) == 0 || ::fchmod(folder_, mode & 0700) == 0;
    }
    FlockTaken TakeLockFile(Clock::time_point deadline) {
        lockFile_ = ::openat(folder_, std::string(MailboxStore::kLockFileName).c_str(),
                             O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK, 0600);
        struct stat info {};
        const FlockTaken taken = lockFile_ >= 0 && ::fstat(lockFile_, &info) == 0 &&
                                         S_ISREG(info.st_mode) && info.st_uid == ::geteuid()
                                     ? TakeFlockBefore(lockFile_, deadline)
                                     : FlockTaken::kUnlockable;
        if (taken != FlockTaken::kYes && lockFile_ >= 0) {
            ::close(lockFile_);
            lockFile_ = -1;
        }
        return taken;
    }
    bool StillStandsAt(const std::string& section) const {
        struct stat locked {};
        struct stat standing {};
        return ::fstat(folder_, &locked) == 0 && ::stat(section.c_str(), &standing) == 0 &&
               locked.st_dev == standing.st_dev && locked.st_ino == standing.st_ino;
    }
    void Release() {
        for (int* fd : {&lockFile_, &folder_}) {
            if (*fd >= 0) {
                ::close(*fd);
                *fd = -1;
            }
        }
    }

    int folder_ = -1;
    int lockFile_ = -1;
};

// A private file name beside the slot for the next text.
std::string TempName(std::string_view slot) {
    static std::atomic<unsigned> counter{0};
    thread_local std::mt19937 random{std::random_device{}()};
    return std::string(slot) + "." + std::to_string(::getpid()) + "." +
           std::to_string(counter.fetch_add(1)) + "." + std::to_string(random());
}

// Reads a value from its open descriptor; a missing file reads as fallback.
std::string ReadOpened(int fd, std::string_view fallback, std::string_view value) {
    if (fd < 0) {
        if (errno == ENOENT || errno == ENOTDIR) {
            return std::string(fallback);
        }
        throw Error(FillName(errno == EISDIR ? kInvalidDataType : kGetDataFailed, value));
    }
    const OwnedDescriptor closer(fd);
    struct stat info {};
    if (::fstat(fd, &info) != 0) {
        throw Error(FillName(kGetDataFailed, value));
    }
    if (!S_ISREG(info.st_mode) || static_cast<std::size_t>(info.st_size) > kMaxValueBytes) {
        throw Error(FillName(kInvalidDataType, value));
    }
    // Writers replace the file whole, so its size is the size of the text: no read past it.
    const auto size = static_cast<std::size_t>(info.st_size);
    std::string text(size, '\0');
    std::size_t filled = 0;
    while (filled < size) {
        const ssize_t got = ::read(fd, text.data() + filled, size - filled);
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got < 0) {
            throw Error(FillName(kGetDataFailed, value));
        }
        if (got == 0) {
            break;
        }
        filled += static_cast<std::size_t>(got);
    }
    text.resize(filled);
    if (text.find('\0') != std::string::npos) {
        throw Error(FillName(kInvalidDataType, value));
    }
    return text;
}

// Non-blocking, so that a pipe put in the slot's place cannot stall the caller.
constexpr int kReadFlags = O_RDONLY | O_NONBLOCK | O_CLOEXEC;

// A locked writer whose folder was removed under it tries again on the folder made anew; a
// folder removed on every try is a failure.
constexpr int kWriteTries = 3;

}  // namespace

struct MailboxStore::Backend {
    std::string root;  // the config folder
    std::string ulvo;  // the open key: <config>/Ulvo

    std::string Section() const { return ulvo + "/" + std::string(kSection); }
    // The folders are made again when they have gone since the last write.
    void EnsureSection() const {
        EnsureFolder(root);
        EnsureFolder(ulvo);
        if (!EnsureFolder(Section())) {
            throw Error(FillName(kCreateKeyFailed, kSection));
        }
    }
    // Under the lock, into the locked folder: whether accepts(the value) held and the text
    // was stored. Nothing when the folder was removed before the text got into it.
    std::optional<bool> StoreIf(const WritersLock& lock,
                                const std::function<bool(const std::string&)>& accepts,
                                std::string_view text, std::string_view fallback,
                                std::string_view value) const;
    bool WriteIf(const std::function<bool(const std::string&)>& accepts, std::string_view text,
                 std::string_view fallback, std::string_view value) const;
};

std::optional<bool> MailboxStore::Backend::StoreIf(
    const WritersLock& lock, const std::function<bool(const std::string&)>& accepts,
    std::string_view text, std::string_view fallback, std::string_view value) const {
    const std::string slot = LowerAsciiLetters(value);
    if (accepts &&
        !accepts(ReadOpened(::openat(lock.Folder(), slot.c_str(), kReadFlags), fallback, value))) {
        return false;
    }
    // The new text goes to a private file beside the slot and is renamed over it, so a reader
    // sees the old text or the new one, never a torn one, and a link in the slot's place is
    // replaced rather than written through.
    std::string temp;
    int fd = -1;
    while (fd < 0) {
        temp = TempName(slot);
        fd = ::openat(lock.Folder(), temp.c_str(),
                      O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (fd < 0 && errno != EEXIST) {
            if (lock.FolderGone()) {
                return std::nullopt;
            }
            throw Error(FillName(kSetDataFailed, value));
        }
    }
    bool stored = WriteAll(fd, text);
    stored = (::close(fd) == 0) && stored;
    stored = stored && ::renameat(lock.Folder(), temp.c_str(), lock.Folder(), slot.c_str()) == 0;
    if (!stored) {
        ::unlinkat(lock.Folder(), temp.c_str(), 0);
        if (lock.FolderGone()) {
            return std::nullopt;
        }
        throw Error(FillName(kSetDataFailed, value));
    }
    if (lock.FolderGone()) {
        return std::nullopt;
    }
    return true;
}

bool MailboxStore::Backend::WriteIf(const std::function<bool(const std::string&)>& accepts,
                                    std::string_view text, std::string_view fallback,
                                    std::string_view value) const {
    for (int tries = 0; tries < kWriteTries; ++tries) {
        EnsureSection();
        const WritersLock lock(Section(), value);
        if (const auto written = StoreIf(lock, accepts, text, fallback, value)) {
            return *written;
        }
    }
    throw Error(FillName(kSetDataFailed, value));
}

MailboxStore::MailboxStore() : backend_(std::make_unique<Backend>()) {}
MailboxStore::~MailboxStore() = default;

void MailboxStore::Open() {
    backend_->root = ConfigRoot();
    backend_->ulvo = backend_->root + "/Ulvo";
    EnsureFolder(backend_->root);
    EnsureFolder(backend_->ulvo);
}

void MailboxStore::Write(std::string_view text, std::string_view value) {
    backend_->WriteIf(nullptr, text, "", value);
}

bool MailboxStore::WriteIf(const std::function<bool(const std::string&)>& accepts,
                           std::string_view text, std::string_view fallback,
                           std::string_view value) {
    return backend_->WriteIf(accepts, text, fallback, value);
}

std::string MailboxStore::SectionLocation() const {
    return backend_->Section();
}

std::string MailboxStore::Read(std::string_view fallback, std::string_view value) const {
    const std::string path = backend_->Section() + "/" + LowerAsciiLetters(value);
    return ReadOpened(::open(path.c_str(), kReadFlags), fallback, value);
}

}  // namespace velmo
