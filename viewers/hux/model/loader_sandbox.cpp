#include "loader_sandbox.h"

#include <sys/prctl.h>
#include <sys/resource.h>

#include <algorithm>
#include <array>
#include <system_error>

#include "landlock_rules.h"
#include "syscall_filter.h"
#include "texture_source.h"

namespace hux {

namespace {

namespace fs = std::filesystem;

// Where the loader's own libraries and the system's messages in the user's language live.
constexpr std::array<const char*, 7> kSystemReadable{
    "/usr/lib",          "/usr/lib64",       "/lib",      "/lib64",
    "/usr/share/locale", "/etc/ld.so.cache", "/proc/self"};
// A game folder walked for its links stops here: installed data links its archives and a few
// folders, not every file.
constexpr int kLinkSearchEntries = 20000;
// Descriptors enough for the answer, the standard streams and a game's archives.
constexpr rlim_t kDescriptors = 128;

fs::path Resolved(const fs::path& path) {
    std::error_code error;
    fs::path resolved = fs::canonical(path, error);
    return error ? fs::path() : resolved;
}

void AddLinksBelow(const fs::path& folder, std::vector<fs::path>& readable) {
    std::error_code error;
    int seen = 0;
    for (fs::recursive_directory_iterator entry(folder, error), end;
         !error && entry != end && seen < kLinkSearchEntries; entry.increment(error), ++seen) {
        if (entry->is_symlink(error)) {
            if (fs::path target = Resolved(entry->path()); !target.empty()) {
                readable.push_back(std::move(target));
            }
        }
    }
}

void LimitDescriptors() {
    rlimit limit{};
    if (getrlimit(RLIMIT_NOFILE, &limit) == 0) {
        limit.rlim_cur = std::min(limit.rlim_cur, kDescriptors);
        limit.rlim_max = std::min(limit.rlim_max, kDescriptors);
        setrlimit(RLIMIT_NOFILE, &limit);
    }
}

}  // namespace

SandboxPlan PlanFor(const fs::path& file) {
    SandboxPlan plan;
    std::error_code error;
    const fs::path absolute = fs::absolute(file, error);
    plan.readable.push_back(absolute.parent_path());
    // The model itself may be a link into another folder.
    if (fs::path target = Resolved(absolute); !target.empty()) {
        plan.readable.push_back(target);
    }
    if (const auto game = GameFolderOf(absolute)) {
        plan.readable.push_back(*game);
        AddLinksBelow(*game, plan.readable);
    } else {
        AddLinksBelow(absolute.parent_path(), plan.readable);
    }
    plan.readable.insert(plan.readable.end(), kSystemReadable.begin(), kSystemReadable.end());
    return plan;
}

SandboxLocks LockIn(const SandboxPlan& plan) {
    // No program the loader could start gains privileges, and without this neither lock holds.
    prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0);
    LimitDescriptors();
    SandboxLocks locks;
    locks.files = ReadOnlyBeneath(plan.readable);
    locks.syscalls = RefuseSocketsAndPrograms();
    return locks;
}

std::string SandboxGaps() {
    std::string gaps;
    if (LandlockVersion() == 0) {
        gaps = "no Landlock: the 3D loader can read and write the user's files";
    }
    if (!SyscallFilterAvailable()) {
        gaps += gaps.empty() ? "" : "; ";
        gaps += "no seccomp: the 3D loader can open sockets and start programs";
    }
    return gaps;
}

}  // namespace hux
