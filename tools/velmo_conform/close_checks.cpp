// A window the user closes: the module's own report of it, a stop that repeat leaves alone.
#include "channel/messages.h"
#include "conformance_run.h"
#include "window_closer.h"
#include "wording.h"

namespace velmo::conform {

namespace {

using namespace std::chrono_literals;

constexpr auto kClosedBound = 2s;
constexpr auto kClosedSettle = 300ms;
constexpr auto kClosedSpan = 1s;
constexpr auto kReplayBound = 3s;

bool IsWindowReport(const Report& report) {
    return report.fields.target == kTagToolbar && report.fields.object == kWindowObject;
}

bool IsEnd(const Report& report) {
    return report.fields.target == kTagToolbar && report.fields.object == "File" &&
           report.fields.property == "State" && report.fields.value == "Stop";
}

}  // namespace

void ConformanceRun::CheckClose(CheckRow& row) {
    if (!Advances(row)) {
        return;
    }
    const auto asked = Clock::now();
    if (CloseWindowsOf(module_.Pid()) == 0) {
        row.Skip("the module shows no window on this display to close");
        return;
    }
    const auto closedReport = [&]() -> const Report* {
        for (const Report& report : side_.Reports()) {
            if (report.at >= asked && IsWindowReport(report) &&
                report.fields.property == kClosedProperty) {
                return &report;
            }
        }
        return nullptr;
    };
    side_.WatchUntil(asked + kClosedBound, [&] { return closedReport() != nullptr; });
    const Report* closed = closedReport();
    if (closed == nullptr) {
        row.Fail("no Tbx.Window.Closed:; within 2 s of asking its window to close", side_.Slot());
        return;
    }
    const auto at = closed->at;
    side_.WatchUntil(at + kClosedSettle + kClosedSpan);
    for (const Report& report : side_.Reports()) {
        if (report.at >= asked && IsEnd(report)) {
            // Repeat answers the end with a rewind: the window would come straight back.
            row.Fail("the close was reported as the end of playback too", report.text);
            return;
        }
    }
    for (const Position& position : PositionsSince(at + kClosedSettle)) {
        if (position.value > Slack(0.3)) {
            row.Fail("position " + std::to_string(position.value) + " after the close",
                     side_.Slot());
            return;
        }
    }
    const auto played = Command(PlayMessage(options_.tag));
    if (!played) {
        row.Skip("Play after the close was not taken");
        return;
    }
    const double beyond = Slack(0.3);
    if (!AwaitPosition(*played, kReplayBound, [&](std::int32_t value) { return value > beyond; })) {
        row.Fail("Play after the close: no position beyond " + Decimal(beyond, 0) + " in 3 s",
                 side_.Slot());
        return;
    }
    row.Pass("closed, stayed stopped, and played again on Play");
}

void ConformanceRun::JudgeCloseReports(CheckRow& row) {
    int closes = 0;
    for (const Report& report : side_.Reports()) {
        if (!IsWindowReport(report)) {
            continue;
        }
        if (report.text != WindowClosedReport()) {
            row.Fail("the Window report " + SlotText(report.text) + " is not " +
                         SlotText(WindowClosedReport()),
                     report.text);
            return;
        }
        ++closes;
    }
    row.Pass(closes == 0 ? "no Window reports" : std::to_string(closes) + " Window.Closed");
}

}  // namespace velmo::conform
