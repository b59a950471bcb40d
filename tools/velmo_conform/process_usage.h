// What a running process has used so far, as Linux's /proc tells it.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <optional>

namespace velmo::conform {

struct ProcessUsage {
    std::chrono::steady_clock::time_point at;
    double cpuSeconds = 0;      // user and system time of all its threads
    long long wakeUps = 0;      // context switches of all its threads
    long long residentKiB = 0;  // resident memory now
    long long peakKiB = 0;      // the most resident memory so far
};

// Nothing when the process is gone.
std::optional<ProcessUsage> SampleUsage(pid_t pid);

}  // namespace velmo::conform
