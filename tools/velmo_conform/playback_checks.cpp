// Open, the reports while playing, and the transport commands.
#include <algorithm>

#include "base/error.h"
#include "channel/messages.h"
#include "conformance_run.h"
#include "wording.h"

namespace velmo::conform {

namespace {

using namespace std::chrono_literals;

constexpr auto kAdvanceSpan = 2500ms;
constexpr auto kPauseSettle = 300ms;
constexpr auto kPausedSpan = 1s;
constexpr auto kResumeBound = 1500ms;
constexpr auto kStoppedSpan = 500ms;
// How far past the end's nominal time the Stop report may come.
constexpr double kEndGraceSeconds = 3;
// How much of the length is played before the end, when checking for the Stop report.
constexpr double kEndRunSeconds = 1.5;
// The longest the rows watch the media play before they seek in it: shorter media end under
// them, which says nothing of the module.
constexpr auto kShortestWatched = kAdvanceSpan + kPauseSettle + kResumeBound;

std::string Values(const std::vector<Position>& positions) {
    std::string text;
    for (const Position& position : positions) {
        text += (text.empty() ? "" : ", ") + std::to_string(position.value);
    }
    return text.empty() ? "none" : text;
}

double SecondsBetween(Clock::time_point from, Clock::time_point to) {
    return std::chrono::duration<double>(to - from).count();
}

}  // namespace

bool ConformanceRun::LongEnoughToWatch(CheckRow& row) {
    // Both modules count their length in milliseconds.
    if (*length_ >= kShortestWatched.count()) {
        return true;
    }
    row.Skip("not judged: the media plays " + std::to_string(*length_) + " ms, less than the " +
             std::to_string(kShortestWatched.count()) +
             " ms these checks watch it play; give --media a longer file");
    return false;
}

void ConformanceRun::CheckLength(CheckRow& row) {
    std::string lengths;
    for (const std::string& path : media_.opened) {
        const auto taken = Command(FileOpenMessage(options_.tag, path));
        if (!taken) {
            row.Skip("its File.Open was not taken");
            return;
        }
        openedAt_ = taken;
        const auto report = AwaitReport(*taken, kLengthBound, "Length");
        if (!report) {
            row.Fail("no Length report within 5 s of opening " + path, side_.Slot());
            return;
        }
        const auto length = ParseInt32(report->fields.value);
        if (!length) {
            row.Fail(FillName(kNotAnInteger, report->fields.value), report->text);
            return;
        }
        if (*length < 0 || (*length == 0 && options_.tag == kTagPlayer)) {
            row.Fail("Length " + std::to_string(*length) + " for " + path, report->text);
            return;
        }
        length_ = *length;
        lengths += (lengths.empty() ? "" : ", ") + std::to_string(*length);
    }
    row.Pass("Length " + lengths);
}

void ConformanceRun::CheckAdvance(CheckRow& row) {
    if (!Plays(row)) {
        return;
    }
    AwaitPositions(*openedAt_, kAdvanceSpan,
                   [](const std::vector<Position>& seen) { return seen.size() >= 4; });
    const auto positions = PositionsSince(*openedAt_);
    if (positions.size() < 2 || positions.back().value <= positions.front().value) {
        row.Fail("positions in 2.5 s of playing: " + Values(positions), side_.Slot());
        return;
    }
    const double seconds = SecondsBetween(positions.front().at, positions.back().at);
    rate_ = (positions.back().value - positions.front().value) / seconds;
    row.Pass(std::to_string(positions.size()) + " reports, " + Decimal(rate_, 0) +
             " units a second");
}

void ConformanceRun::CheckPause(CheckRow& row) {
    if (!Advances(row)) {
        return;
    }
    const auto taken = Command(PauseMessage(options_.tag));
    if (!taken) {
        row.Skip("Pause was not taken");
        return;
    }
    const auto settled = *taken + kPauseSettle;
    side_.WatchUntil(settled);
    const auto before = LastPositionBefore(settled);
    side_.WatchUntil(settled + kPausedSpan);
    const auto paused = PositionsSince(settled);
    std::int32_t highest = before ? before->value : 0;
    for (const Position& position : paused) {
        if (before && position.value > before->value + Slack(0.15)) {
            row.Fail("positions went on while paused: " + std::to_string(before->value) +
                         ", then " + Values(paused),
                     side_.Slot());
            return;
        }
        highest = std::max(highest, position.value);
    }
    pausedAt_ = highest;
    row.Pass(paused.empty() ? "no position reports while paused"
                            : "positions stayed at " + std::to_string(highest));
}

void ConformanceRun::CheckPlay(CheckRow& row) {
    if (!Advances(row)) {
        return;
    }
    if (Row("pause").outcome != Outcome::kPass) {
        row.Skip("needs a paused module");
        return;
    }
    const auto taken = Command(PlayMessage(options_.tag));
    if (!taken) {
        row.Skip("Play was not taken");
        return;
    }
    const double beyond = pausedAt_ + Slack(0.15);
    if (!AwaitPosition(*taken, kResumeBound, [&](std::int32_t value) { return value > beyond; })) {
        row.Fail("paused at " + std::to_string(pausedAt_) +
                     "; positions in 1.5 s of Play: " + Values(PositionsSince(*taken)),
                 side_.Slot());
        return;
    }
    row.Pass("on from " + std::to_string(pausedAt_));
}

void ConformanceRun::CheckSeek(CheckRow& row) {
    if (!Advances(row)) {
        return;
    }
    const std::int32_t target = *length_ / 2;
    const auto taken = Command(PositionMessage(options_.tag, target));
    if (!taken) {
        row.Skip("the seek was not taken");
        return;
    }
    const double low = target - *length_ / 20.0;
    const double high = target + Slack(2);
    if (!AwaitPosition(*taken, kResumeBound,
                       [&](std::int32_t value) { return value >= low && value <= high; })) {
        row.Fail("seek to " + std::to_string(target) +
                     "; positions in 1.5 s: " + Values(PositionsSince(*taken)),
                 side_.Slot());
        return;
    }
    row.Pass("to " + std::to_string(target));
}

void ConformanceRun::CheckStop(CheckRow& row) {
    if (!Advances(row)) {
        return;
    }
    const auto before = LastPositionBefore(Clock::now());
    const auto stopped = Command(StopMessage(options_.tag));
    if (!stopped) {
        row.Skip("Stop was not taken");
        return;
    }
    side_.WatchUntil(*stopped + kStoppedSpan);
    for (const Position& position : PositionsSince(*stopped + kPauseSettle)) {
        if (position.value > Slack(0.3)) {
            row.Fail("position " + std::to_string(position.value) + " after Stop", side_.Slot());
            return;
        }
    }
    const auto played = Command(PlayMessage(options_.tag));
    if (!played) {
        row.Skip("Play after Stop was not taken");
        return;
    }
    AwaitPositions(*played, kResumeBound,
                   [](const std::vector<Position>& seen) { return !seen.empty(); });
    const auto positions = PositionsSince(*played);
    const double start = std::min(before ? before->value / 2.0 : Slack(2), Slack(2));
    if (positions.empty() || positions.front().value > start) {
        row.Fail("before Stop at " + (before ? std::to_string(before->value) : "?") +
                     "; positions in 1.5 s of Play: " + Values(positions),
                 side_.Slot());
        return;
    }
    row.Pass("from " + (before ? std::to_string(before->value) : "?") + " back to " +
             std::to_string(positions.front().value));
}

void ConformanceRun::CheckEnd(CheckRow& row) {
    if (!Advances(row)) {
        return;
    }
    const auto target = static_cast<std::int32_t>(std::max(0.0, *length_ - Slack(kEndRunSeconds)));
    const auto taken = Command(PositionMessage(options_.tag, target));
    if (!taken) {
        row.Skip("the seek towards the end was not taken");
        return;
    }
    const double bound = (*length_ - target) / rate_ + kEndGraceSeconds;
    const auto stop = AwaitReport(
        *taken, std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(bound)),
        "State", "Stop");
    if (!stop) {
        row.Fail("no Tbx.File.State:Stop; within " + Decimal(bound, 1) + " s of the seek to " +
                     std::to_string(target),
                 side_.Slot());
        return;
    }
    row.Pass("Stop " + Decimal(SecondsBetween(*taken, stop->at), 2) + " s after the seek to " +
             std::to_string(target));
}

void ConformanceRun::CheckRepeat(CheckRow& row) {
    if (!Advances(row)) {
        return;
    }
    if (Row("end-stop").outcome != Outcome::kPass) {
        row.Skip("needs the end of playback");
        return;
    }
    const auto taken = Command(PositionMessage(options_.tag, 0));
    if (!taken) {
        row.Skip("Position:0 was not taken");
        return;
    }
    const double half = *length_ / 2.0;
    const auto replays = [&](const std::vector<Position>& seen) {
        return seen.size() >= 2 && seen.front().value < half &&
               seen.back().value > seen.front().value;
    };
    AwaitPositions(*taken, 2s, replays);
    const auto positions = PositionsSince(*taken);
    if (!replays(positions)) {
        row.Fail("positions in 2 s of Position:0: " + Values(positions), side_.Slot());
        return;
    }
    row.Pass("played again from " + std::to_string(positions.front().value));
}

}  // namespace velmo::conform
