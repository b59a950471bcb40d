// Sound streams played into a test's pulseaudio: a module's, started the way the toolbar starts
// its modules, and another program's, started plainly. Each plays silence until it is ended.
#pragma once

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/module_start.h"
#include "support/pulse_volumes.h"

extern char** environ;

namespace velmo::support {

struct StreamShape {
    std::string channelMap = "front-left,front-right";
    int channels = 2;
    std::string sink;                   // the server's default when empty
    std::optional<int> volume = 20000;  // none: whatever the server gives a new stream
};

class PlayedStreams {
  public:
    explicit PlayedStreams(const PulseServer& server) : server_(server) {
        char pattern[] = "/tmp/velmo-streams-XXXXXX";
        if (::mkdtemp(pattern) != nullptr) {
            folder_ = pattern;
        }
    }

    ~PlayedStreams() {
        for (const std::string& name : names_) {
            End(name);
        }
        std::error_code ignored;
        std::filesystem::remove_all(folder_, ignored);
    }

    PlayedStreams(const PlayedStreams&) = delete;
    PlayedStreams& operator=(const PlayedStreams&) = delete;

    // A module process playing the stream: started through the platform's module start.
    bool StartModuleStream(const std::string& name, const StreamShape& shape = {}) {
        StartModule(WriteScript(name, shape));
        return AwaitStream(name);
    }

    // Another program playing the stream, with the test's own environment.
    bool StartOtherStream(const std::string& name, const StreamShape& shape = {}) {
        std::string script = WriteScript(name, shape);
        char* argv[] = {script.data(), nullptr};
        pid_t child = 0;
        posix_spawn(&child, script.c_str(), nullptr, nullptr, argv, environ);
        return AwaitStream(name);
    }

    // Ends the stream's player and waits until the server has let the stream go.
    void End(const std::string& name) {
        std::ifstream file(folder_ + "/" + name + ".pid");
        pid_t pid = 0;
        if (file >> pid && pid > 0 && ::kill(pid, SIGKILL) == 0) {
            ::waitpid(pid, nullptr, 0);
        }
        std::filesystem::remove(folder_ + "/" + name + ".pid");
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (!ReadStreamVolumes(server_, name).empty() &&
               std::chrono::steady_clock::now() < deadline) {
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
    }

  private:
    // The player records its pid and becomes pacat playing silence as the stream.
    std::string WriteScript(const std::string& name, const StreamShape& shape) {
        names_.push_back(name);
        const std::string path = folder_ + "/" + name;
        std::ofstream script(path);
        script << "#!/bin/sh\n"
               << "echo $$ > '" << path << ".pid'\n"
               << "exec pacat --raw --stream-name='" << name << "'"
               << (shape.volume ? " --volume=" + std::to_string(*shape.volume) : "")
               << " --channels=" << shape.channels << " --channel-map=" << shape.channelMap
               << (shape.sink.empty() ? "" : " --device=" + shape.sink)
               << " /dev/zero >/dev/null 2>&1\n";
        script.close();
        std::filesystem::permissions(path, std::filesystem::perms::owner_all);
        return path;
    }

    bool AwaitStream(const std::string& name) const {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (ReadStreamVolumes(server_, name).empty()) {
            if (std::chrono::steady_clock::now() > deadline) {
                return false;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        return true;
    }

    const PulseServer& server_;
    std::string folder_;
    std::vector<std::string> names_;
};

}  // namespace velmo::support
