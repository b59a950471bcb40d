#include "process_usage.h"

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace velmo::conform {

namespace {

// The value of "Name:" in a /proc status file, 0 when absent.
long long StatusField(const std::filesystem::path& status, const std::string& name) {
    std::ifstream in(status);
    std::string line;
    while (std::getline(in, line)) {
        if (line.starts_with(name + ":")) {
            return std::stoll(line.substr(name.size() + 1));
        }
    }
    return 0;
}

// utime and stime, fields 14 and 15 of /proc/PID/stat, counted after the command's ")".
std::optional<double> CpuSeconds(const std::filesystem::path& stat) {
    std::ifstream in(stat);
    std::string text((std::istreambuf_iterator<char>(in)), {});
    const auto close = text.rfind(')');
    if (close == std::string::npos) {
        return std::nullopt;
    }
    std::istringstream fields(text.substr(close + 2));
    std::string field;
    long long utime = 0;
    long long stime = 0;
    for (int number = 3; number <= 15 && fields >> field; ++number) {
        if (number == 14) {
            utime = std::stoll(field);
        } else if (number == 15) {
            stime = std::stoll(field);
        }
    }
    return static_cast<double>(utime + stime) / static_cast<double>(::sysconf(_SC_CLK_TCK));
}

}  // namespace

std::optional<ProcessUsage> SampleUsage(pid_t pid) {
    const std::filesystem::path proc = "/proc/" + std::to_string(pid);
    ProcessUsage usage;
    usage.at = std::chrono::steady_clock::now();
    const auto cpu = CpuSeconds(proc / "stat");
    if (!cpu) {
        return std::nullopt;
    }
    usage.cpuSeconds = *cpu;
    usage.residentKiB = StatusField(proc / "status", "VmRSS");
    usage.peakKiB = StatusField(proc / "status", "VmHWM");
    std::error_code gone;
    for (const auto& task : std::filesystem::directory_iterator(proc / "task", gone)) {
        usage.wakeUps += StatusField(task.path() / "status", "voluntary_ctxt_switches") +
                         StatusField(task.path() / "status", "nonvoluntary_ctxt_switches");
    }
    return usage;
}

}  // namespace velmo::conform
