// The checks of the module contract, run in order against one started module.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "check_row.h"
#include "module_process.h"
#include "options.h"
#include "test_media.h"
#include "toolbar_side.h"

namespace velmo::conform {

struct Position {
    Clock::time_point at;
    std::int32_t value;
};

class ConformanceRun {
  public:
    // How long a module may take for each message with its tag, and for a length report.
    static constexpr std::chrono::seconds kTakeBound{1};
    static constexpr std::chrono::seconds kLengthBound{5};

    ConformanceRun(const Options& options, const TestMedia& media, ToolbarSide& side,
                   ModuleProcess& module);

    // Lets the module settle and measures it idle; false when it ended before any message.
    bool Start();
    std::vector<CheckRow> Run();

  private:
    using Check = void (ConformanceRun::*)(CheckRow&);

    // Runs one check into its row, timed; skipped once the module has ended.
    void Step(std::string_view id, Check check);
    CheckRow& Row(std::string_view id);
    // A command of the transport that counts for the row of takes.
    std::optional<Clock::time_point> Command(const std::string& text);
    // The first File report to Tbx with property (and value, when given) since from.
    std::optional<Report> AwaitReport(Clock::time_point from, Clock::duration bound,
                                      std::string_view property, std::string_view value = {});
    std::vector<Position> PositionsSince(Clock::time_point from) const;
    std::optional<Position> LastPositionBefore(Clock::time_point until) const;
    void AwaitPositions(Clock::time_point from, Clock::duration bound,
                        const std::function<bool(const std::vector<Position>&)>& enough);
    // Whether a position since from fits, waiting up to bound for one.
    bool AwaitPosition(Clock::time_point from, Clock::duration bound,
                       const std::function<bool(std::int32_t)>& fits);
    // The media is open with a length to play; otherwise the row is skipped.
    bool Plays(CheckRow& row);
    // Whether the media plays long enough for the playback rows to watch it; else skips row.
    bool LongEnoughToWatch(CheckRow& row);
    // As Plays, and the positions were seen to advance.
    bool Advances(CheckRow& row);
    double Slack(double seconds) const { return rate_ * seconds; }

    // In playback_checks.cpp.
    void CheckLength(CheckRow& row);
    void CheckAdvance(CheckRow& row);
    void CheckPause(CheckRow& row);
    void CheckPlay(CheckRow& row);
    void CheckSeek(CheckRow& row);
    void CheckStop(CheckRow& row);
    void CheckEnd(CheckRow& row);
    void CheckRepeat(CheckRow& row);
    void CheckClose(CheckRow& row);
    void JudgeCloseReports(CheckRow& row);
    // In channel_checks.cpp.
    void HoldOthersMessages(CheckRow& row);
    void HoldReport(CheckRow& row);
    void CheckGarbage(CheckRow& row);
    void CheckFree(CheckRow& row);
    void JudgeTakes(CheckRow& row);
    void JudgeOthersMessages(CheckRow& row);
    void JudgeOverwrites(CheckRow& row);
    void JudgePositionRange(CheckRow& row);
    // In scene_checks.cpp.
    void CheckScene(CheckRow& row);
    void CheckColourRepeat(CheckRow& row);
    // In usage_checks.cpp.
    void MeasureIdle();
    void CheckMemory(CheckRow& row);
    void JudgeLatency(CheckRow& row);

    const Options& options_;
    const TestMedia& media_;
    ToolbarSide& side_;
    ModuleProcess& module_;
    std::vector<CheckRow> rows_;

    struct Miss {
        std::string message;
        std::string slot;
    };
    int commands_ = 0;
    std::vector<Miss> misses_;
    std::optional<std::int32_t> length_;
    std::optional<Clock::time_point> openedAt_;
    double rate_ = 0;  // position units per second of playing; 0 until seen
    std::int32_t pausedAt_ = 0;
    int othersHeld_ = 0;
    bool reportHeld_ = false;
};

}  // namespace velmo::conform
