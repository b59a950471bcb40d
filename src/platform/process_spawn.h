// Starting a program with posix_spawn: what it inherits, where it runs, and whose session it joins.
#pragma once

#include <sys/types.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace velmo {

// Where the child's standard output or error goes.
struct ChildStream {
    enum class Kind { kInherited, kNull, kFile, kDescriptor, kSameAsOutput };
    Kind kind = Kind::kInherited;
    std::string file;   // kFile: opened write-only, created with mode 0600
    int fileFlags = 0;  // kFile: O_APPEND or O_TRUNC, added to the opening's flags
    int descriptor = -1;

    static ChildStream Null() { return {Kind::kNull, {}, 0, -1}; }
    static ChildStream File(std::string path, int flags) {
        return {Kind::kFile, std::move(path), flags, -1};
    }
    static ChildStream Descriptor(int descriptor) { return {Kind::kDescriptor, {}, 0, descriptor}; }
    // Standard error only: the same file as standard output.
    static ChildStream SameAsOutput() { return {Kind::kSameAsOutput, {}, 0, -1}; }
};

struct SpawnSettings {
    enum class Group { kInherited, kNewSession, kOwnGroup };

    // arguments[0] is the program's path, started as it is: no shell, no search path.
    std::vector<std::string> arguments;
    // "NAME=value" entries; nothing: this process's environment.
    std::optional<std::vector<std::string>> environment;
    // Empty: this process's working directory.
    std::string workingDirectory;
    // Standard input is always /dev/null: no child reads our terminal.
    ChildStream output;
    ChildStream error;
    // Every descriptor above standard error is closed, close-on-exec or not.
    bool closeOthers = true;
    Group group = Group::kInherited;
    // Every signal at its default and none blocked, whatever this process set.
    bool defaultSignals = false;
};

// The child's process id, or the error number of why it could not be started.
struct Spawned {
    pid_t pid = -1;
    int failure = 0;
};

Spawned SpawnProcess(const SpawnSettings& settings);

}  // namespace velmo
