// What the loader locks itself into before it reads a byte of the file: it reads only where the
// model and its game data live, writes nothing, opens no socket and starts nothing.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace hux {

struct SandboxPlan {
    // Folders and files the loader may read, each with everything below it; the rest of the
    // file system is closed to it.
    std::vector<std::filesystem::path> readable;
};

// The model's folder, its game folder with every place its symbolic links lead to (installed
// game data links its archives from elsewhere), and the system's library and locale folders.
SandboxPlan PlanFor(const std::filesystem::path& file);

// Which locks could be had on this kernel.
struct SandboxLocks {
    bool files = false;     // the file system closed but for the plan
    bool syscalls = false;  // sockets, program starts and new processes refused
};

// Locks this process in for good; each lock the kernel lacks is left out, the others still hold.
SandboxLocks LockIn(const SandboxPlan& plan);

// One line naming the locks this kernel cannot give, empty when it gives them all; for the
// module to say once, since every loader it starts is locked the same way.
std::string SandboxGaps();

}  // namespace hux
