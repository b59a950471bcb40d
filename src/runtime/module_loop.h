// The event loop every module runs on: the slot watch, the takes of its messages, its waiting
// reports, its own wake sources and timer, and the end by release, stop signal or starter's death.
#pragma once

#include <chrono>
#include <functional>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "channel/mailbox_store.h"
#include "channel/module_link.h"
#include "channel/report_queue.h"
#include "channel/slot_watch.h"

namespace velmo {

// Driven either by Run(), which polls the loop's descriptors itself, or by an outside event loop
// that waits on Descriptors() for at most Timeout() and then calls Step() with what turned
// readable. Every step reads the slot watch's notices, runs the ticker, and, when the slot may
// have changed or a report waits, looks at the slot: each message for the module's tag goes to
// the command handler until the slot holds none.
class ModuleLoop {
  public:
    using Clock = std::chrono::steady_clock;
    using CommandHandler = std::function<void(const TakenMessage&)>;
    // Runs at every step with the step's time; says when it must run again at the latest
    // (nothing: only when something else wakes the loop).
    using Ticker = std::function<std::optional<Clock::time_point>(Clock::time_point now)>;

    // name is how the module signs its lines on stderr.
    ModuleLoop(MailboxStore& store, std::string tag, std::string name,
               SlotWatch::Mode mode = SlotWatch::Mode::kNotify);
    ModuleLoop(const ModuleLoop&) = delete;
    ModuleLoop& operator=(const ModuleLoop&) = delete;

    void OnCommand(CommandHandler handler) { handler_ = std::move(handler); }
    void SetTicker(Ticker ticker) { ticker_ = std::move(ticker); }
    // ready runs at the step in which descriptor is readable; it must take what made it so.
    // A descriptor added again replaces its earlier handler.
    void AddWakeSource(int descriptor, std::function<void()> ready);
    void RemoveWakeSource(int descriptor);

    // The stop signals end the loop after one more look at the slot, so that a release already
    // there is taken; the death of the process that started this one comes as SIGTERM. A
    // signal caught before this call (WatchStopSignals) is seen at the first step.
    void EndOnStopSignals();

    // The module is released: nothing more is taken, and the loop ends after this step.
    void End() { ended_ = true; }
    bool Ended() const { return ended_; }

    ModuleLink& Link() { return link_; }
    ReportQueue& Reports() { return link_.Reports(); }

    // What an outside event loop waits on, and for how long at most (nothing: no limit).
    std::vector<int> Descriptors() const;
    std::optional<std::chrono::milliseconds> Timeout() const;
    // Something is ready (readable lists the descriptors that are, maybe none).
    void Step(std::span<const int> readable);
    // Steps until the loop has ended.
    void Run();

  private:
    void RunTicker();
    // True when a message was taken.
    bool LookAtSlot();

    ModuleLink link_;
    SlotWatch watch_;
    CommandHandler handler_;
    Ticker ticker_;
    std::map<int, std::function<void()>> wakeSources_;
    std::optional<Clock::time_point> nextTick_;
    int stopDescriptor_ = -1;
    // The first step looks at the slot: the command that started the module waits there.
    bool lookPending_ = true;
    bool ended_ = false;
};

}  // namespace velmo
