// One run of the loader process: started with its limits, read to its end, reaped.
#pragma once

#include <sys/types.h>

#include <mutex>
#include <string>

#include "model_loader.h"

namespace hux {

// The process group of a running loader, which it and whatever it forks belong to: ended
// together, by the load or by its owner abandoning it.
class LoaderGroup {
  public:
    void Started(pid_t leader);
    // Before the leader is reaped: once it is, its group's number may be another's.
    void Reaping();
    // Kills the whole group, if it still runs.
    void Kill();

  private:
    std::mutex mutex_;
    pid_t leader_ = 0;
};

// The loader's exit code when an allocation failed under its memory limit.
inline constexpr int kTooLargeExit = 3;

// Loads path in a new loader process in its own group. Returns early, killing the group, once
// cancelFd becomes readable or the wall clock runs out; the process is always reaped before this
// returns. A loader that lingers after a whole answer is ended and its answer taken.
LoadResult RunLoader(const LoaderSettings& settings, const std::string& path, Decoding what,
                     int cancelFd, LoaderGroup& group);

// The loader's argument that asks for an image instead of a model.
inline constexpr const char* kImageArgument = "--image";

}  // namespace hux
