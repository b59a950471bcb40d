// What the module costs: advisory rows, reported without failing the run.
#include <algorithm>

#include "conformance_run.h"
#include "process_usage.h"
#include "wording.h"

namespace velmo::conform {

namespace {

using namespace std::chrono_literals;

constexpr auto kIdleSpan = 5s;
constexpr double kIdleCpuPercent = 5;
// A poll every 10 ms is 100 wake-ups a second; twice that leaves room for a second timer.
constexpr double kIdleWakeUps = 200;
constexpr auto kLatency = 100ms;
constexpr long long kResidentKiB = 512 * 1024;

}  // namespace

void ConformanceRun::MeasureIdle() {
    CheckRow& cpu = Row("idle-cpu");
    CheckRow& wakeUps = Row("idle-wakeups");
    const auto first = SampleUsage(module_.Pid());
    side_.WatchFor(kIdleSpan);
    const auto last = module_.Running() ? SampleUsage(module_.Pid()) : std::nullopt;
    if (!first || !last) {
        cpu.Skip("the module ended");
        wakeUps.Skip("the module ended");
        return;
    }
    const double seconds = std::chrono::duration<double>(last->at - first->at).count();
    cpu.seconds = wakeUps.seconds = seconds;
    const double percent = (last->cpuSeconds - first->cpuSeconds) / seconds * 100;
    const double perSecond = (last->wakeUps - first->wakeUps) / seconds;
    const std::string cpuText = Decimal(percent, 1) + " %";
    const std::string wakeUpText = Decimal(perSecond, 0) + " a second";
    if (percent <= kIdleCpuPercent) {
        cpu.Pass(cpuText);
    } else {
        cpu.Fail(cpuText + ", more than " + Decimal(kIdleCpuPercent, 0) + " %");
    }
    if (perSecond <= kIdleWakeUps) {
        wakeUps.Pass(wakeUpText);
    } else {
        wakeUps.Fail(wakeUpText + ", more than " + Decimal(kIdleWakeUps, 0));
    }
}

void ConformanceRun::CheckMemory(CheckRow& row) {
    const auto usage = SampleUsage(module_.Pid());
    if (!usage) {
        row.Skip("the module ended");
        return;
    }
    const std::string text = Decimal(usage->residentKiB / 1024.0, 1) + " MiB, at most " +
                             Decimal(usage->peakKiB / 1024.0, 1) + " MiB";
    if (usage->peakKiB <= kResidentKiB) {
        row.Pass(text);
    } else {
        row.Fail(text + ", more than 512 MiB");
    }
}

void ConformanceRun::JudgeLatency(CheckRow& row) {
    std::vector<Clock::duration> latencies;
    for (const Take& take : side_.Takes()) {
        latencies.push_back(take.latency);
    }
    if (latencies.empty()) {
        row.Skip("nothing was taken");
        return;
    }
    std::nth_element(latencies.begin(), latencies.begin() + latencies.size() / 2, latencies.end());
    const auto median = latencies[latencies.size() / 2];
    row.seconds = std::chrono::duration<double>(median).count();
    const std::string text =
        Milliseconds(median) + " over " + std::to_string(latencies.size()) + " takes";
    if (median <= kLatency) {
        row.Pass(text);
    } else {
        row.Fail(text + ", more than 100 ms");
    }
}

}  // namespace velmo::conform
