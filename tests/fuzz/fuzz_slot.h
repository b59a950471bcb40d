// A private mailbox slot for one fuzzing run: its own config home, removed when the run ends.
#pragma once

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>

#include "channel/mailbox_store.h"

namespace velmo::fuzz {

class FuzzSlot {
  public:
    FuzzSlot() {
        // The store takes only an absolute config home; TMPDIR may be relative.
        std::string pattern = (std::filesystem::absolute(std::filesystem::temp_directory_path()) /
                               "velmo-fuzz-XXXXXX")
                                  .string();
        if (::mkdtemp(pattern.data()) == nullptr) {
            std::perror("mkdtemp");
            std::abort();
        }
        root_ = pattern;
        ::setenv("XDG_CONFIG_HOME", root_.c_str(), 1);
        store_.Open();
        std::filesystem::create_directories(Path().parent_path());
    }
    ~FuzzSlot() {
        std::error_code ignored;
        std::filesystem::remove_all(root_, ignored);
    }
    FuzzSlot(const FuzzSlot&) = delete;
    FuzzSlot& operator=(const FuzzSlot&) = delete;

    MailboxStore& Store() { return store_; }
    std::filesystem::path Path() const { return root_ / "Ulvo" / "Velmo" / "coma"; }

    // Puts bytes in the slot behind the store's back, as a foreign writer would.
    void PutRaw(std::string_view bytes) const {
        const int fd = ::open(Path().c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
        if (fd < 0 || ::write(fd, bytes.data(), bytes.size()) != ssize_t(bytes.size())) {
            std::perror("slot");
            std::abort();
        }
        ::close(fd);
    }

  private:
    std::filesystem::path root_;
    MailboxStore store_;
};

// One slot for the whole process; a static so that the tree goes when libFuzzer exits.
inline FuzzSlot& Slot() {
    static FuzzSlot slot;
    return slot;
}

// A broken invariant: libFuzzer saves the input that led here.
[[noreturn]] inline void Fail(const char* what) {
    std::fprintf(stderr, "invariant broken: %s\n", what);
    std::abort();
}

inline void Check(bool holds, const char* what) {
    if (!holds) {
        Fail(what);
    }
}

}  // namespace velmo::fuzz
