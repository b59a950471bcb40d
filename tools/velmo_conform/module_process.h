// The module under test as a child process in its own process group. A launcher that exits
// with status 0 has handed over: the process it left behind, which the kit adopts as the
// processes' reaper, is the module from then on.
#pragma once

#include <sys/types.h>

#include <filesystem>
#include <optional>
#include <string>

namespace velmo::conform {

class ModuleProcess {
  public:
    // Starts program in folder, its output going to log; throws std::runtime_error with the
    // reason when it cannot be started.
    ModuleProcess(const std::filesystem::path& program, const std::filesystem::path& folder,
                  const std::filesystem::path& log);
    // Whatever still runs of it is ended.
    ~ModuleProcess();
    ModuleProcess(const ModuleProcess&) = delete;
    ModuleProcess& operator=(const ModuleProcess&) = delete;

    pid_t Pid() const { return pid_; }
    bool Running();
    // "exit status N" or "signal N"; empty while running.
    std::string HowItEnded() const;
    bool Crashed() const;
    // SIGTERM to the whole group, then SIGKILL when it has not gone within a second.
    void End();

  private:
    // The kit's child other than the ended launcher, taken as the module; false when none runs.
    bool AdoptHandedOver();
    // To the module's group and to the group the kit started it in.
    void Signal(int signal) const;

    pid_t pid_ = -1;
    pid_t group_ = -1;
    std::optional<int> status_;
    bool ended_ = false;
};

}  // namespace velmo::conform
