#include "conformance_run.h"

#include <algorithm>

#include "channel/messages.h"

namespace velmo::conform {

namespace {

using namespace std::chrono_literals;

constexpr auto kSettle = 1s;

struct RowPlan {
    std::string_view id;
    std::string_view title;
    bool required;
    bool sceneOnly;
};

constexpr RowPlan kRows[] = {
    {"takes-own", "takes each message with its tag within 1 s", true, false},
    {"leaves-others", "leaves messages of other tags in the slot", true, false},
    {"no-overwrite", "never writes over an untaken message", true, false},
    {"length", "Open reports Length, a 32-bit integer", true, false},
    {"position-range", "Position reports lie within 0..Length", true, false},
    {"position-advances", "Position reports advance while playing", true, false},
    {"pause", "Pause stops the positions", true, false},
    {"play", "Play resumes them", true, false},
    {"seek", "a seek moves them", true, false},
    {"stop", "Stop rewinds", true, false},
    {"end-stop", "the end of playback reports Stop", true, false},
    {"repeat", "Position:0 after the end plays again", true, false},
    {"close", "a closed window reports Window.Closed and stays stopped", true, false},
    {"close-report", "Window reports are Tbx.Window.Closed:; alone", true, false},
    {"garbage", "garbage and unknown commands are taken, change nothing", true, false},
    {"scene", "every scene command is taken", true, true},
    {"colour-repeat", "a repeated colour command is harmless", true, true},
    {"free", "Window.Free ends the process within 2 s", true, false},
    {"idle-cpu", "idle CPU over 5 s", false, false},
    {"idle-wakeups", "idle wake-ups per second over 5 s", false, false},
    {"latency", "command latency, median", false, false},
    {"memory", "resident memory", false, false},
};

}  // namespace

ConformanceRun::ConformanceRun(const Options& options, const TestMedia& media, ToolbarSide& side,
                               ModuleProcess& module)
    : options_(options), media_(media), side_(side), module_(module) {
    for (const RowPlan& plan : kRows) {
        if (plan.sceneOnly && options_.tag != kTag3D) {
            continue;
        }
        CheckRow row;
        row.id = plan.id;
        row.title = plan.title;
        row.required = plan.required;
        row.detail = "not reached";
        rows_.push_back(row);
    }
    if (options_.keepsRunningOnFree) {
        Row("free").title = "Window.Free is taken, the module runs on";
    }
}

bool ConformanceRun::Start() {
    side_.WatchFor(kSettle);
    MeasureIdle();
    return module_.Running();
}

std::vector<CheckRow> ConformanceRun::Run() {
    Step("length", &ConformanceRun::CheckLength);
    Step("position-advances", &ConformanceRun::CheckAdvance);
    Step("pause", &ConformanceRun::CheckPause);
    Step("play", &ConformanceRun::CheckPlay);
    Step("seek", &ConformanceRun::CheckSeek);
    Step("stop", &ConformanceRun::CheckStop);
    Step("close", &ConformanceRun::CheckClose);
    Step("leaves-others", &ConformanceRun::HoldOthersMessages);
    Step("no-overwrite", &ConformanceRun::HoldReport);
    Step("end-stop", &ConformanceRun::CheckEnd);
    Step("repeat", &ConformanceRun::CheckRepeat);
    Step("garbage", &ConformanceRun::CheckGarbage);
    if (options_.tag == kTag3D) {
        Step("scene", &ConformanceRun::CheckScene);
        Step("colour-repeat", &ConformanceRun::CheckColourRepeat);
    }
    Step("memory", &ConformanceRun::CheckMemory);
    Step("free", &ConformanceRun::CheckFree);
    JudgeTakes(Row("takes-own"));
    JudgeOthersMessages(Row("leaves-others"));
    JudgeOverwrites(Row("no-overwrite"));
    JudgePositionRange(Row("position-range"));
    JudgeCloseReports(Row("close-report"));
    JudgeLatency(Row("latency"));
    return rows_;
}

void ConformanceRun::Step(std::string_view id, Check check) {
    CheckRow& row = Row(id);
    if (!module_.Running()) {
        row.Skip("the module is no longer running");
        return;
    }
    const auto start = Clock::now();
    (this->*check)(row);
    row.seconds = std::chrono::duration<double>(Clock::now() - start).count();
    if (id != "free" && !module_.Running() && row.outcome != Outcome::kFail) {
        row.Fail("the module ended (" + module_.HowItEnded() + ")", side_.Slot());
    }
}

CheckRow& ConformanceRun::Row(std::string_view id) {
    return *std::find_if(rows_.begin(), rows_.end(),
                         [&](const CheckRow& row) { return row.id == id; });
}

std::optional<Clock::time_point> ConformanceRun::Command(const std::string& text) {
    ++commands_;
    const Sent sent = side_.Send(text, kTakeBound);
    if (!sent.taken && module_.Running()) {
        misses_.push_back({text, sent.slot});
    }
    return sent.taken;
}

std::optional<Report> ConformanceRun::AwaitReport(Clock::time_point from, Clock::duration bound,
                                                  std::string_view property,
                                                  std::string_view value) {
    const auto find = [&]() -> std::optional<Report> {
        for (const Report& report : side_.Reports()) {
            if (report.at >= from && report.fields.target == kTagToolbar &&
                report.fields.object == "File" && report.fields.property == property &&
                (value.empty() || report.fields.value == value)) {
                return report;
            }
        }
        return std::nullopt;
    };
    side_.WatchUntil(from + bound, [&] { return find().has_value(); });
    return find();
}

std::vector<Position> ConformanceRun::PositionsSince(Clock::time_point from) const {
    std::vector<Position> positions;
    for (const Report& report : side_.Reports()) {
        if (report.at < from || report.fields.target != kTagToolbar ||
            report.fields.object != "File" || report.fields.property != "Position") {
            continue;
        }
        if (const auto value = ParseInt32(report.fields.value)) {
            positions.push_back({report.at, *value});
        }
    }
    return positions;
}

std::optional<Position> ConformanceRun::LastPositionBefore(Clock::time_point until) const {
    std::optional<Position> last;
    for (const Position& position : PositionsSince(Clock::time_point{})) {
        if (position.at < until) {
            last = position;
        }
    }
    return last;
}

void ConformanceRun::AwaitPositions(
    Clock::time_point from, Clock::duration bound,
    const std::function<bool(const std::vector<Position>&)>& enough) {
    side_.WatchUntil(from + bound, [&] { return enough(PositionsSince(from)); });
}

bool ConformanceRun::AwaitPosition(Clock::time_point from, Clock::duration bound,
                                   const std::function<bool(std::int32_t)>& fits) {
    const auto seen = [&](const std::vector<Position>& positions) {
        return std::any_of(positions.begin(), positions.end(),
                           [&](const Position& position) { return fits(position.value); });
    };
    AwaitPositions(from, bound, seen);
    return seen(PositionsSince(from));
}

bool ConformanceRun::Plays(CheckRow& row) {
    if (!length_) {
        row.Skip("no valid Length report");
        return false;
    }
    if (*length_ == 0) {
        row.Skip("Length 0: nothing plays");
        return false;
    }
    return LongEnoughToWatch(row);
}

bool ConformanceRun::Advances(CheckRow& row) {
    if (!Plays(row)) {
        return false;
    }
    if (rate_ <= 0) {
        row.Skip("the positions were not seen to advance");
        return false;
    }
    return true;
}

}  // namespace velmo::conform
