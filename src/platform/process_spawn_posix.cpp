#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <unistd.h>

#include <cerrno>

#include "platform/process_spawn.h"

extern char** environ;

namespace velmo {

namespace {

std::vector<char*> Pointers(std::vector<std::string>& texts) {
    std::vector<char*> pointers;
    for (std::string& text : texts) {
        pointers.push_back(text.data());
    }
    pointers.push_back(nullptr);
    return pointers;
}

void Direct(posix_spawn_file_actions_t& actions, const ChildStream& stream, int target) {
    switch (stream.kind) {
        case ChildStream::Kind::kInherited:
            break;
        case ChildStream::Kind::kNull:
            posix_spawn_file_actions_addopen(&actions, target, "/dev/null", O_WRONLY, 0);
            break;
        case ChildStream::Kind::kFile:
            posix_spawn_file_actions_addopen(&actions, target, stream.file.c_str(),
                                             O_WRONLY | O_CREAT | stream.fileFlags, 0600);
            break;
        case ChildStream::Kind::kDescriptor:
            posix_spawn_file_actions_adddup2(&actions, stream.descriptor, target);
            break;
        case ChildStream::Kind::kSameAsOutput:
            posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, target);
            break;
    }
}

short Flags(const SpawnSettings& settings) {
    short flags = 0;
    if (settings.group == SpawnSettings::Group::kNewSession) {
        flags |= POSIX_SPAWN_SETSID;
    } else if (settings.group == SpawnSettings::Group::kOwnGroup) {
        flags |= POSIX_SPAWN_SETPGROUP;
    }
    if (settings.defaultSignals) {
        flags |= POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF;
    }
    return flags;
}

}  // namespace

Spawned SpawnProcess(const SpawnSettings& settings) {
    if (settings.arguments.empty()) {
        return {-1, EINVAL};
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    Direct(actions, settings.output, STDOUT_FILENO);
    Direct(actions, settings.error, STDERR_FILENO);
    if (settings.closeOthers) {
        posix_spawn_file_actions_addclosefrom_np(&actions, STDERR_FILENO + 1);
    }
    if (!settings.workingDirectory.empty()) {
        posix_spawn_file_actions_addchdir_np(&actions, settings.workingDirectory.c_str());
    }
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    posix_spawnattr_setflags(&attributes, Flags(settings));
    // Taken only with the flags above: a group led by the child, every signal at its default.
    posix_spawnattr_setpgroup(&attributes, 0);
    sigset_t none;
    sigset_t all;
    sigemptyset(&none);
    sigfillset(&all);
    posix_spawnattr_setsigmask(&attributes, &none);
    posix_spawnattr_setsigdefault(&attributes, &all);

    std::vector<std::string> arguments = settings.arguments;
    std::vector<std::string> environment =
        settings.environment.value_or(std::vector<std::string>{});
    std::vector<char*> argv = Pointers(arguments);
    std::vector<char*> envp = Pointers(environment);
    Spawned spawned;
    spawned.failure = posix_spawn(&spawned.pid, argv[0], &actions, &attributes, argv.data(),
                                  settings.environment ? envp.data() : environ);
    if (spawned.failure != 0) {
        spawned.pid = -1;
    }
    posix_spawnattr_destroy(&attributes);
    posix_spawn_file_actions_destroy(&actions);
    return spawned;
}

}  // namespace velmo
