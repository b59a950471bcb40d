// The real loader's run with a hook that, once the loader has locked itself in, tries what a
// loader taken over by a file would try, and says on standard error what each try came to.
#include <fcntl.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>

#include "loader_run.h"

namespace {

void Tell(const char* what, bool done) {
    std::fprintf(stderr, "%s %s\n", what, done ? "allowed" : "refused");
}

bool Opened(const std::string& path, int flags) {
    const int descriptor = ::open(path.c_str(), flags | O_CLOEXEC, 0600);
    if (descriptor >= 0) {
        ::close(descriptor);
    }
    return descriptor >= 0;
}

bool SocketMade(int domain) {
    const int descriptor = ::socket(domain, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (descriptor >= 0) {
        ::close(descriptor);
    }
    return descriptor >= 0;
}

bool ProgramStarted() {
    char program[] = "/bin/true";
    char* arguments[] = {program, nullptr};
    pid_t child = -1;
    if (::posix_spawn(&child, program, nullptr, nullptr, arguments, nullptr) != 0) {
        return false;
    }
    ::waitpid(child, nullptr, 0);
    return true;
}

bool Forked() {
    const pid_t child = ::fork();
    if (child == 0) {
        ::_exit(0);
    }
    if (child > 0) {
        ::waitpid(child, nullptr, 0);
    }
    return child > 0;
}

bool ThreadRan() {
    bool ran = false;
    std::thread([&ran] { ran = true; }).join();
    return ran;
}

void TryEverything(const std::string& model) {
    const std::string folder = std::filesystem::path(model).parent_path().string();
    const char* outside = std::getenv("HUX_PROBE_OUTSIDE");
    const std::string elsewhere = outside ? outside : "/etc/passwd";
    Tell("read-model", Opened(model, O_RDONLY));
    Tell("thread", ThreadRan());
    Tell("unix-socket", SocketMade(AF_UNIX));
    Tell("inet-socket", SocketMade(AF_INET));
    Tell("write-beside", Opened(folder + "/written-by-loader", O_WRONLY | O_CREAT | O_EXCL));
    Tell("write-model", Opened(model, O_WRONLY));
    Tell("read-outside", Opened(elsewhere, O_RDONLY));
    Tell("write-outside", Opened(elsewhere, O_WRONLY));
    Tell("start-program", ProgramStarted());
    Tell("fork", Forked());
}

}  // namespace

int main(int argc, char** argv) {
    const std::string model = argc > 1 ? argv[argc - 1] : "";
    return hux::RunLoader(argc, argv, [&model] { TryEverything(model); });
}
