// The handshake: others' messages, untaken messages, garbage and the release message.
#include <algorithm>

#include "base/error.h"
#include "channel/ascii_case.h"
#include "channel/messages.h"
#include "conformance_run.h"
#include "wording.h"

namespace velmo::conform {

namespace {

using namespace std::chrono_literals;

constexpr auto kForeignSpan = 1s;
constexpr auto kBetweenHolds = 200ms;
constexpr auto kReportBound = 1500ms;
constexpr auto kHeldSpan = 1s;
constexpr auto kBaselineSpan = 1200ms;
constexpr auto kAfterGarbageSpan = 1s;
constexpr auto kEndBound = 2s;
constexpr auto kKeptRunningSpan = 1s;

// A message for each other kind of addressee: the image module, the other viewer, the
// toolbar, a tag nobody has, and the module's own tag in other letter case.
std::vector<std::string> OthersMessages(const std::string& tag) {
    const std::string_view other = tag == kTag3D ? kTagPlayer : kTag3D;
    return {WindowFreeMessage(kTagImage), PauseMessage(other),
            ComposeMessage(kTagToolbar, "File", "State", "Play"), PauseMessage("Qux"),
            PauseMessage(LowerAsciiLetters(tag))};
}

// Texts with the module's tag that are no command of the catalogue.
std::vector<std::string> GarbageMessages(const std::string& tag) {
    return {ComposeMessage(tag, "Bogus", "Thing", "1"),
            ComposeMessage(tag, "File", "Sideways", "1"),
            ComposeMessage(tag, "File", "State", "Sideways"),
            ComposeMessage(tag, "File", "Position", "abc"),
            ComposeMessage(tag, "File", "Position", ""),
            ComposeMessage(tag, "File", "Position", "99999999999999999999"),
            ComposeMessage(tag, "Window", "Size", "1"),
            tag + ".File",
            tag + ".",
            tag + "..:;",
            tag + ".File.Open"};
}

}  // namespace

void ConformanceRun::HoldOthersMessages(CheckRow& row) {
    if (length_ && *length_ > 0) {
        // From the start again, so that the file plays through the holds below.
        if (const auto taken = Command(FileOpenMessage(options_.tag, media_.opened.back()))) {
            openedAt_ = taken;
            AwaitReport(*taken, kLengthBound, "Length");
        }
    }
    for (const std::string& message : OthersMessages(options_.tag)) {
        side_.Write(message);
        side_.WatchFor(kForeignSpan);
        if (side_.Slot() == message) {
            side_.Write("");
        }
        // A pause, as a toolbar's user makes, in which the reports kept back can go out.
        side_.WatchFor(kBetweenHolds);
        ++othersHeld_;
    }
    row.detail = "held";
}

void ConformanceRun::HoldReport(CheckRow& row) {
    side_.Hold(true);
    side_.WatchUntil(Clock::now() + kReportBound, [&] { return side_.HoldsReport(); });
    if (side_.HoldsReport()) {
        side_.WatchFor(kHeldSpan);
        reportHeld_ = true;
    }
    side_.Hold(false);
    row.detail = "held";
}

void ConformanceRun::CheckGarbage(CheckRow& row) {
    const auto watched = Clock::now();
    side_.WatchFor(kBaselineSpan);
    const auto before = PositionsSince(watched);
    const bool playing = before.size() >= 2 && before.back().value > before.front().value;
    const auto start = Clock::now();
    const auto garbage = GarbageMessages(options_.tag);
    for (const std::string& text : garbage) {
        const Sent sent = side_.Send(text, kTakeBound);
        if (!sent.taken) {
            row.Fail(SlotText(text) + " was not taken within 1 s", sent.slot);
            return;
        }
    }
    side_.WatchFor(kAfterGarbageSpan);
    for (const Report& report : side_.Reports()) {
        const bool stop = report.fields.property == "State" && report.fields.value == "Stop";
        if (report.at >= start && (report.fields.property == "Length" || stop)) {
            row.Fail("reported " + SlotText(report.text) + " after the garbage", report.text);
            return;
        }
    }
    const auto after = PositionsSince(start);
    const double slack = rate_ > 0 ? Slack(0.15) : 0;
    const auto reference = LastPositionBefore(start);
    std::int32_t previous = reference ? reference->value : 0;
    for (const Position& position : after) {
        const bool moved = playing ? position.value < previous - slack
                                   : !reference || position.value > previous + slack;
        if (moved) {
            row.Fail("positions " + std::to_string(previous) + " then " +
                         std::to_string(position.value) + " after the garbage",
                     side_.Slot());
            return;
        }
        previous = playing ? position.value : previous;
    }
    if (playing && (after.empty() || after.back().value <= before.back().value)) {
        row.Fail("the positions stopped after the garbage", side_.Slot());
        return;
    }
    row.Pass(std::to_string(garbage.size()) + " texts taken, " +
             (playing ? "playing on" : "nothing changed"));
}

void ConformanceRun::CheckFree(CheckRow& row) {
    const Sent sent = side_.Send(WindowFreeMessage(options_.tag), kTakeBound);
    if (!sent.taken) {
        row.Fail("the release message was not taken within 1 s", sent.slot);
        return;
    }
    if (options_.keepsRunningOnFree) {
        side_.WatchFor(kKeptRunningSpan);
    } else {
        side_.WatchUntil(*sent.taken + kEndBound, [&] { return !module_.Running(); });
    }
    for (const Report& report : side_.Reports()) {
        if (report.at >= *sent.taken) {
            row.Fail("wrote " + SlotText(report.text) + " after its release message", report.text);
            return;
        }
    }
    if (options_.keepsRunningOnFree) {
        row.Pass(module_.Running() ? "taken, running on" : "taken, then ended");
        return;
    }
    if (module_.Running()) {
        row.Fail("still running 2 s after taking its release message", side_.Slot());
        return;
    }
    if (module_.Crashed()) {
        row.Fail("ended by " + module_.HowItEnded(), side_.Slot());
        return;
    }
    row.Pass("ended with " + module_.HowItEnded());
}

void ConformanceRun::JudgeTakes(CheckRow& row) {
    Clock::duration slowest{};
    for (const Take& take : side_.Takes()) {
        slowest = std::max(slowest, take.latency);
    }
    row.seconds = std::chrono::duration<double>(slowest).count();
    if (!misses_.empty()) {
        row.Fail(std::to_string(misses_.size()) + " of " + std::to_string(commands_) +
                     " commands not taken, first " + SlotText(misses_.front().message),
                 misses_.front().slot);
    } else if (commands_ == 0) {
        row.Skip("no command was sent");
    } else {
        row.Pass(std::to_string(commands_) + " commands, slowest " + Milliseconds(slowest));
    }
}

void ConformanceRun::JudgeOthersMessages(CheckRow& row) {
    if (row.outcome == Outcome::kFail) {
        return;
    }
    const auto& taken = side_.TakenForeign();
    if (!taken.empty()) {
        row.Fail("took " + SlotText(taken.front().held), taken.front().held);
    } else if (othersHeld_ == 0) {
        row.Skip("no message of another tag was held");
    } else {
        row.Pass(std::to_string(othersHeld_) + " messages left for 1 s each");
    }
}

void ConformanceRun::JudgeOverwrites(CheckRow& row) {
    if (row.outcome == Outcome::kFail) {
        return;
    }
    const auto& overwritten = side_.Overwritten();
    if (!overwritten.empty()) {
        row.Fail("wrote " + SlotText(overwritten.front().written) + " over " +
                     SlotText(overwritten.front().held),
                 overwritten.front().held);
    } else if (othersHeld_ == 0 && !reportHeld_) {
        row.Skip("nothing was held in the slot");
    } else {
        row.Pass(std::to_string(othersHeld_) + " messages of other tags" +
                 (reportHeld_ ? " and one report kept" : " kept; no report came to be held"));
    }
}

void ConformanceRun::JudgePositionRange(CheckRow& row) {
    if (!length_) {
        row.Skip("no valid Length report");
        return;
    }
    std::optional<std::int32_t> length;
    int judged = 0;
    for (const Report& report : side_.Reports()) {
        if (report.fields.target != kTagToolbar || report.fields.object != "File") {
            continue;
        }
        if (report.fields.property == "Length") {
            length = ParseInt32(report.fields.value);
        }
        if (report.fields.property != "Position" || !length) {
            continue;
        }
        const auto value = ParseInt32(report.fields.value);
        if (!value) {
            row.Fail(FillName(kNotAnInteger, report.fields.value), report.text);
            return;
        }
        if (*value < 0 || *value > *length) {
            row.Fail(std::to_string(*value) + " outside 0.." + std::to_string(*length),
                     report.text);
            return;
        }
        ++judged;
    }
    if (judged == 0) {
        row.Skip("no position reports");
    } else {
        row.Pass(std::to_string(judged) + " reports");
    }
}

}  // namespace velmo::conform
