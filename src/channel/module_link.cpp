#include "channel/module_link.h"

#include <cstdio>
#include <utility>

#include "base/error.h"

namespace velmo {

namespace {

// A take that lost to a newer writer looks again at once; a writer that keeps replacing the
// slot faster than this is not ours to keep up with.
constexpr int kTakeAttempts = 3;

}  // namespace

ModuleLink::ModuleLink(MailboxStore& store, std::string tag, std::string name)
    : store_(store), tag_(std::move(tag)), name_(std::move(name)) {}

std::optional<TakenMessage> ModuleLink::Poll() {
    try {
        return PollOnce();
    } catch (const Error& error) {
        Complain(error.what());
        return std::nullopt;
    }
}

std::optional<TakenMessage> ModuleLink::PollOnce() {
    for (int attempt = 0; attempt < kTakeAttempts; ++attempt) {
        const std::string text = store_.Read("");
        if (text.empty()) {
            if (!reports_.Empty() && store_.WriteIfHolds("", reports_.Front())) {
                if (written_) {
                    written_(reports_.Front());
                }
                reports_.Pop();
            }
            return std::nullopt;
        }
        MessageFields fields = SplitMessage(text);
        if (fields.target != tag_ || (leaves_ && leaves_(fields))) {
            return std::nullopt;
        }
        if (store_.WriteIfHolds(text, "")) {
            return TakenMessage{text, std::move(fields)};
        }
    }
    return std::nullopt;
}

void ModuleLink::Complain(const std::string& text) {
    if (complaints_.insert(text).second) {
        std::fprintf(stderr, "%s: %s\n", name_.c_str(), text.c_str());
    }
}

}  // namespace velmo
