// Module start on POSIX: posix_spawn of the path itself in a new session.
#include <fcntl.h>
#include <spawn.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <string>
#include <vector>

#include "platform/module_start.h"
#include "platform/stream_mark.h"

extern char** environ;

namespace velmo {

namespace {

// Standard input from /dev/null and a session of its own, so the module outlives a toolbar
// started from a terminal and never reads that terminal. Beyond standard output and error the
// module inherits no descriptor of the toolbar's. Its environment marks its sound streams as
// Velmo's, so that the volume controls them and no other program's.
void Spawn(const std::string& path, const std::string* workingDirectory) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addclosefrom_np(&actions, STDERR_FILENO + 1);
    if (workingDirectory != nullptr) {
        posix_spawn_file_actions_addchdir_np(&actions, workingDirectory->c_str());
    }
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSID);

    std::vector<char> program(path.begin(), path.end());
    program.push_back('\0');
    char* argv[] = {program.data(), nullptr};
    std::vector<std::string> environment = MarkedEnvironment(environ);
    std::vector<char*> envp;
    for (std::string& entry : environment) {
        envp.push_back(entry.data());
    }
    envp.push_back(nullptr);
    pid_t child = 0;
    posix_spawn(&child, path.c_str(), &actions, &attributes, argv, envp.data());

    posix_spawnattr_destroy(&attributes);
    posix_spawn_file_actions_destroy(&actions);
}

}  // namespace

std::string CurrentDirectory() {
    std::vector<char> buffer(PATH_MAX);
    while (::getcwd(buffer.data(), buffer.size()) == nullptr) {
        if (errno != ERANGE) {
            return {};
        }
        buffer.resize(buffer.size() * 2);
    }
    return buffer.data();
}

void StartModule(const std::string& path) {
    Spawn(path, nullptr);
}

void StartModuleIn(const std::string& path, const std::string& workingDirectory) {
    Spawn(path, &workingDirectory);
}

}  // namespace velmo
