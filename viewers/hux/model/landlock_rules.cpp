#include "landlock_rules.h"

#include <fcntl.h>
#include <linux/landlock.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cstdint>

#include "platform/owned_descriptor.h"

namespace hux {

namespace {

// glibc has no wrappers for these.
int CreateRuleset(const landlock_ruleset_attr* attr, std::size_t size, std::uint32_t flags) {
    return static_cast<int>(::syscall(SYS_landlock_create_ruleset, attr, size, flags));
}

int AddRule(int ruleset, const landlock_path_beneath_attr& rule) {
    return static_cast<int>(
        ::syscall(SYS_landlock_add_rule, ruleset, LANDLOCK_RULE_PATH_BENEATH, &rule, 0));
}

int RestrictSelf(int ruleset) {
    return static_cast<int>(::syscall(SYS_landlock_restrict_self, ruleset, 0));
}

// Every file-system right this kernel can take away, so that none is left open by being unknown
// to the rule set.
std::uint64_t HandledRights(int version) {
    std::uint64_t rights =
        LANDLOCK_ACCESS_FS_EXECUTE | LANDLOCK_ACCESS_FS_WRITE_FILE | LANDLOCK_ACCESS_FS_READ_FILE |
        LANDLOCK_ACCESS_FS_READ_DIR | LANDLOCK_ACCESS_FS_REMOVE_DIR |
        LANDLOCK_ACCESS_FS_REMOVE_FILE | LANDLOCK_ACCESS_FS_MAKE_CHAR |
        LANDLOCK_ACCESS_FS_MAKE_DIR | LANDLOCK_ACCESS_FS_MAKE_REG | LANDLOCK_ACCESS_FS_MAKE_SOCK |
        LANDLOCK_ACCESS_FS_MAKE_FIFO | LANDLOCK_ACCESS_FS_MAKE_BLOCK | LANDLOCK_ACCESS_FS_MAKE_SYM;
#ifdef LANDLOCK_ACCESS_FS_REFER
    if (version >= 2) {
        rights |= LANDLOCK_ACCESS_FS_REFER;
    }
#endif
#ifdef LANDLOCK_ACCESS_FS_TRUNCATE
    if (version >= 3) {
        rights |= LANDLOCK_ACCESS_FS_TRUNCATE;
    }
#endif
    return rights;
}

void AllowReading(int ruleset, const std::filesystem::path& path) {
    const velmo::OwnedDescriptor at(::open(path.c_str(), O_PATH | O_CLOEXEC));
    struct stat status {};
    if (at.IsOpen() && ::fstat(at.Get(), &status) == 0) {
        // A rule on a file may carry only the rights that a file has.
        const std::uint64_t rights =
            S_ISDIR(status.st_mode) ? LANDLOCK_ACCESS_FS_READ_FILE | LANDLOCK_ACCESS_FS_READ_DIR
                                    : LANDLOCK_ACCESS_FS_READ_FILE;
        AddRule(ruleset, landlock_path_beneath_attr{rights, at.Get()});
    }
}

}  // namespace

int LandlockVersion() {
    const int version = CreateRuleset(nullptr, 0, LANDLOCK_CREATE_RULESET_VERSION);
    return version > 0 ? version : 0;
}

bool ReadOnlyBeneath(const std::vector<std::filesystem::path>& readable) {
    const int version = LandlockVersion();
    if (version == 0) {
        return false;
    }
    const landlock_ruleset_attr attr{HandledRights(version)};
    const velmo::OwnedDescriptor ruleset(CreateRuleset(&attr, sizeof attr, 0));
    if (!ruleset.IsOpen()) {
        return false;
    }
    for (const std::filesystem::path& path : readable) {
        AllowReading(ruleset.Get(), path);
    }
    return ::prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) == 0 && RestrictSelf(ruleset.Get()) == 0;
}

}  // namespace hux
