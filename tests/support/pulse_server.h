// A private pulseaudio with a null sink for one test, reached through its own socket.
#pragma once

#include <fcntl.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "support/run_command.h"

namespace velmo::support {

// Owns a folder that stands for the server's runtime and home folders; the server is stopped
// by its pid and the folder removed when the object goes, whatever the test's outcome.
class PulseServer {
  public:
    // The socket path must stay short (a Unix socket address holds about 100 bytes), so the
    // folder goes straight into /tmp rather than under a long TMPDIR.
    PulseServer() {
        char pattern[] = "/tmp/velmo-pulse-XXXXXX";
        if (::mkdtemp(pattern) != nullptr) {
            folder_ = pattern;
        }
    }

    ~PulseServer() {
        Stop();
        if (!folder_.empty()) {
            std::error_code ignored;
            std::filesystem::remove_all(folder_, ignored);
        }
    }

    PulseServer(const PulseServer&) = delete;
    PulseServer& operator=(const PulseServer&) = delete;

    // "unix:<folder>/pulse/native", for PULSE_SERVER.
    std::string Address() const { return "unix:" + folder_ + "/pulse/native"; }

    // Starts the server and waits until it answers; an empty result means it is up, anything
    // else says why not. Calling it again after Stop brings a fresh server up on the same socket.
    std::string Start() {
        if (folder_.empty()) {
            return "cannot create a folder for pulseaudio in /tmp";
        }
        std::vector<std::string> argv = {
            "pulseaudio",
            "-n",
            "--daemonize=no",
            "--exit-idle-time=-1",
            "--use-pid-file=no",
            "--disable-shm=yes",
            "--system=no",
            "--high-priority=no",
            "--realtime=no",
            "--log-target=stderr",
            "-L",
            "module-null-sink",
            "-L",
            "module-native-protocol-unix auth-anonymous=1 socket=" + folder_ + "/pulse/native"};
        Environment env({"XDG_RUNTIME_DIR=" + folder_, "HOME=" + folder_,
                         "XDG_CONFIG_HOME=" + folder_ + "/.config"});
        std::vector<char*> arguments = ArgumentPointers(argv);
        const int log = ::open(LogPath().c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
        const int input = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
        pid_ = ::fork();
        if (pid_ == 0) {
            // Should the test die before it stops the server, the server goes with it.
            ::prctl(PR_SET_PDEATHSIG, SIGTERM);
            ::dup2(input, STDIN_FILENO);
            ::dup2(log, STDOUT_FILENO);
            ::dup2(log, STDERR_FILENO);
            ::execvpe(arguments[0], arguments.data(), env.Pointers());
            constexpr char kMissing[] = "cannot run pulseaudio (scripts/deps installs it)\n";
            [[maybe_unused]] const ssize_t written = ::write(log, kMissing, sizeof kMissing - 1);
            ::_exit(127);
        }
        ::close(log);
        ::close(input);
        if (pid_ < 0) {
            pid_ = 0;
            return "cannot fork for pulseaudio";
        }
        return AwaitAnswer();
    }

    // SIGTERM, a bounded wait for a clean exit, then SIGKILL.
    void Stop() {
        if (pid_ <= 0) {
            return;
        }
        ::kill(pid_, SIGTERM);
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (::waitpid(pid_, nullptr, WNOHANG) == 0) {
            if (std::chrono::steady_clock::now() > deadline) {
                ::kill(pid_, SIGKILL);
                ::waitpid(pid_, nullptr, 0);
                break;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        pid_ = 0;
    }

    // pactl against this server.
    CommandResult Pactl(const std::vector<std::string>& arguments) const {
        std::vector<std::string> argv = {"pactl"};
        argv.insert(argv.end(), arguments.begin(), arguments.end());
        return RunCommand(argv, {"PULSE_SERVER=" + Address(), "HOME=" + folder_,
                                 "XDG_CONFIG_HOME=" + folder_ + "/.config"});
    }

    // What the server has written so far, for a failure message.
    std::string Log() const {
        std::ifstream file(LogPath());
        std::stringstream text;
        text << file.rdbuf();
        return text.str();
    }

  private:
    std::string LogPath() const { return folder_ + "/log"; }

    std::string AwaitAnswer() {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        for (;;) {
            int status = 0;
            if (::waitpid(pid_, &status, WNOHANG) == pid_) {
                pid_ = 0;
                return "pulseaudio exited before it answered:\n" + Log();
            }
            const CommandResult info = Pactl({"info"});
            if (info.status == 0) {
                return {};
            }
            if (std::chrono::steady_clock::now() > deadline) {
                return "pulseaudio did not answer in time: " + info.output + "\n" + Log();
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
    }

    std::string folder_;
    pid_t pid_ = 0;
};

}  // namespace velmo::support
