// Linux's Landlock: a process closes the file system to itself but for the paths it names.
#pragma once

#include <filesystem>
#include <vector>

namespace hux {

// The Landlock version this kernel speaks; 0 where it has none.
int LandlockVersion();

// From now on this process (and whatever it would start) may read the named paths, with
// everything below them, and nothing else; it may write, make or remove nothing anywhere.
// A path that does not exist is passed over. False where the kernel has no Landlock.
bool ReadOnlyBeneath(const std::vector<std::filesystem::path>& readable);

}  // namespace hux
