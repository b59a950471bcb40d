#include "process_usage.h"

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <string_view>

namespace velmo::conform {

namespace {

using StatusFields = std::map<std::string, std::string, std::less<>>;

// The "Name:" lines of a /proc status file, read once for all the fields wanted from it.
StatusFields ReadStatus(const std::filesystem::path& status) {
    StatusFields fields;
    std::ifstream in(status);
    std::string line;
    while (std::getline(in, line)) {
        const auto colon = line.find(':');
        if (colon != std::string::npos) {
            fields.emplace(line.substr(0, colon), line.substr(colon + 1));
        }
    }
    return fields;
}

// The number of one field, 0 when absent.
long long Number(const StatusFields& fields, std::string_view name) {
    const auto field = fields.find(name);
    return field == fields.end() ? 0 : std::stoll(field->second);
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
    const StatusFields status = ReadStatus(proc / "status");
    usage.residentKiB = Number(status, "VmRSS");
    usage.peakKiB = Number(status, "VmHWM");
    std::error_code gone;
    for (const auto& task : std::filesystem::directory_iterator(proc / "task", gone)) {
        const StatusFields thread = ReadStatus(task.path() / "status");
        usage.wakeUps += Number(thread, "voluntary_ctxt_switches") +
                         Number(thread, "nonvoluntary_ctxt_switches");
    }
    return usage;
}

}  // namespace velmo::conform
