// The mailbox as a file slot: $XDG_CONFIG_HOME/Ulvo/Velmo/<value>, replaced atomically.
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <string>

#include "channel/ascii_case.h"
#include "channel/error.h"
#include "channel/mailbox_store.h"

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

class FileCloser {
  public:
    explicit FileCloser(int fd) : fd_(fd) {}
    ~FileCloser() { ::close(fd_); }
    FileCloser(const FileCloser&) = delete;
    FileCloser& operator=(const FileCloser&) = delete;

  private:
    int fd_;
};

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

// The writers' lock: an advisory lock on a file beside the slot, held for one check and write.
// Without the file (a folder we may not write) the write goes on unlocked and fails on its own.
class WritersLock {
  public:
    explicit WritersLock(const std::string& section)
        : fd_(::open((section + "/" + std::string(MailboxStore::kLockFileName)).c_str(),
                     O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600)) {
        if (fd_ >= 0) {
            while (::flock(fd_, LOCK_EX) != 0 && errno == EINTR) {
            }
        }
    }
    ~WritersLock() {
        if (fd_ >= 0) {
            ::close(fd_);
        }
    }
    WritersLock(const WritersLock&) = delete;
    WritersLock& operator=(const WritersLock&) = delete;

  private:
    int fd_;
};

}  // namespace

struct MailboxStore::Backend {
    std::string root;  // the config folder
    std::string ulvo;  // the open key: <config>/Ulvo

    std::string Section() const { return ulvo + "/" + std::string(kSection); }
    std::string ValuePath(std::string_view value) const {
        return Section() + "/" + LowerAsciiLetters(value);
    }
    // The folders are made again when they have gone since the last write.
    void EnsureSection() const {
        EnsureFolder(root);
        EnsureFolder(ulvo);
        if (!EnsureFolder(Section())) {
            throw Error(FillName(kCreateKeyFailed, kSection));
        }
    }
    void Store(std::string_view text, std::string_view value) const;
};

void MailboxStore::Backend::Store(std::string_view text, std::string_view value) const {
    const std::string target = ValuePath(value);
    // The new text goes to a private file beside the slot and is renamed over it, so a reader
    // sees the old text or the new one, never a torn one, and a link in the slot's place is
    // replaced rather than written through.
    std::string temp = target + ".XXXXXX";
    const int fd = ::mkostemp(temp.data(), O_CLOEXEC);
    if (fd < 0) {
        throw Error(FillName(kSetDataFailed, value));
    }
    bool stored = WriteAll(fd, text);
    stored = (::close(fd) == 0) && stored;
    stored = stored && ::rename(temp.c_str(), target.c_str()) == 0;
    if (!stored) {
        ::unlink(temp.c_str());
        throw Error(FillName(kSetDataFailed, value));
    }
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
    backend_->EnsureSection();
    const WritersLock lock(backend_->Section());
    backend_->Store(text, value);
}

bool MailboxStore::WriteIf(const std::function<bool(const std::string&)>& accepts,
                           std::string_view text, std::string_view fallback,
                           std::string_view value) {
    backend_->EnsureSection();
    const WritersLock lock(backend_->Section());
    if (!accepts(Read(fallback, value))) {
        return false;
    }
    backend_->Store(text, value);
    return true;
}

std::string MailboxStore::SectionLocation() const {
    return backend_->Section();
}

std::string MailboxStore::Read(std::string_view fallback, std::string_view value) const {
    // Non-blocking, so that a pipe put in the slot's place cannot stall the caller.
    const int fd = ::open(backend_->ValuePath(value).c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        if (errno == ENOENT || errno == ENOTDIR) {
            return std::string(fallback);
        }
        throw Error(FillName(errno == EISDIR ? kInvalidDataType : kGetDataFailed, value));
    }
    FileCloser closer(fd);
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

}  // namespace velmo
