// Test support: child processes that never outlive the test that started them.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <optional>
#include <string>
#include <vector>

namespace kvo::testing {

// A program started with the test's environment plus the given "NAME=value" entries, its
// standard input and output on /dev/null and its error output into error_file. Descriptors
// that are not close-on-exec are inherited. Killed and reaped when the object goes.
class ChildProcess {
  public:
    ChildProcess(const std::vector<std::string>& arguments,
                 const std::vector<std::string>& environment,
                 const std::string& error_file = "/dev/null");
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    // The exit status (128 + signal when killed) once the process has ended within timeout.
    std::optional<int> WaitForExit(std::chrono::milliseconds timeout);
    bool Running() { return !WaitForExit(std::chrono::milliseconds(0)); }
    void Signal(int signal) const;
    pid_t Pid() const { return pid_; }

  private:
    pid_t pid_ = -1;
    std::optional<int> exitStatus_;
};

// Runs a program to its end with its output discarded; its exit status.
int RunProgram(const std::vector<std::string>& arguments);

}  // namespace kvo::testing
