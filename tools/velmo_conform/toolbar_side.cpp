#include "toolbar_side.h"

#include <algorithm>

#include "base/error.h"

namespace velmo::conform {

namespace {

// Between looks, even when every change is notified: a cheap read bounds a missed notice.
constexpr auto kLookEvery = std::chrono::milliseconds(5);
// A module that rewrites the slot without pause must not keep a write waiting for ever.
constexpr int kWriteAttempts = 100;

}  // namespace

ToolbarSide::ToolbarSide(MailboxStore& store, std::string tag, ModuleProcess& module)
    : store_(store),
      link_(store),
      tag_(std::move(tag)),
      module_(module),
      watch_(store),
      seen_(kMissing) {}

ToolbarSide::Holder ToolbarSide::HolderOfWrite(const std::string& text) const {
    if (text.empty() || text == kMissing) {
        return Holder::kNobody;
    }
    return SplitMessage(text).target == tag_ ? Holder::kOwnCommand : Holder::kForeign;
}

void ToolbarSide::Write(const std::string& text) {
    bool written = false;
    for (int attempt = 0; attempt < kWriteAttempts && !written; ++attempt) {
        Look();
        // Only over what was last seen: a change not seen yet is judged first.
        written = link_.SendOver(seen_, text, kMissing);
    }
    if (!written) {
        link_.Send(text);
    }
    seen_ = text;
    holder_ = HolderOfWrite(text);
    since_ = Clock::now();
}

Sent ToolbarSide::Send(const std::string& text, Clock::duration bound) {
    Write(text);
    const auto sent = since_;
    const std::size_t taken = takes_.size();
    WatchUntil(sent + bound,
               [&] { return takes_.size() > taken || holder_ != Holder::kOwnCommand; });
    Sent result{std::nullopt, seen_};
    if (takes_.size() > taken) {
        result.taken = takes_.back().at;
    } else if (holder_ == Holder::kOwnCommand) {
        Write("");
    }
    return result;
}

void ToolbarSide::WatchUntil(Clock::time_point deadline, const std::function<bool()>& done) {
    for (;;) {
        // Asked before the look, so that the last look sees everything an ended module wrote.
        const bool running = module_.Running();
        Look();
        if (done && done()) {
            return;
        }
        const auto now = Clock::now();
        if (now >= deadline || !running) {
            return;
        }
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - now);
        watch_.Wait(std::clamp(left, std::chrono::milliseconds(1), kLookEvery));
    }
}

void ToolbarSide::Hold(bool held) {
    held_ = held;
    Look();
}

void ToolbarSide::Look() {
    std::string text;
    try {
        text = store_.Read(kMissing);
    } catch (const Error& error) {
        text = std::string("(unreadable: ") + error.what() + ")";
    }
    const auto now = Clock::now();
    if (text != seen_) {
        Changed(text, now);
    }
    if (holder_ == Holder::kReport && !held_ && link_.Take(seen_, kMissing)) {
        seen_ = "";
        holder_ = Holder::kNobody;
        since_ = now;
    }
}

void ToolbarSide::Changed(const std::string& text, Clock::time_point now) {
    const bool cleared = text.empty() || text == kMissing;
    switch (holder_) {
        case Holder::kOwnCommand:
            // A report right after a take looks the same as a take: both are the module's right.
            takes_.push_back({seen_, now, now - since_});
            break;
        case Holder::kForeign:
        case Holder::kReport:
            (cleared ? takenForeign_ : overwritten_).push_back({seen_, cleared ? "" : text});
            break;
        case Holder::kNobody:
            break;
    }
    seen_ = text;
    since_ = now;
    holder_ = cleared ? Holder::kNobody : Holder::kReport;
    if (!cleared) {
        reports_.push_back({now, text, SplitMessage(text)});
    }
}

}  // namespace velmo::conform
