#include <poll.h>
#include <unistd.h>

#include <algorithm>

#include "runtime/module_lifetime.h"
#include "runtime/module_loop.h"
#include "runtime/stop_signals.h"

namespace velmo {

namespace {

void TakeAll(int descriptor) {
    char buffer[64];
    while (::read(descriptor, buffer, sizeof buffer) > 0) {
    }
}

}  // namespace

ModuleLoop::ModuleLoop(MailboxStore& store, std::string tag, std::string name, SlotWatch::Mode mode)
    : link_(store, std::move(tag), std::move(name)), watch_(store, mode) {}

void ModuleLoop::AddWakeSource(int descriptor, std::function<void()> ready) {
    wakeSources_[descriptor] = std::move(ready);
}

void ModuleLoop::RemoveWakeSource(int descriptor) {
    wakeSources_.erase(descriptor);
}

void ModuleLoop::EndOnStopSignals() {
    stopDescriptor_ = WatchStopSignals();
    EndWithStarter();
}

std::vector<int> ModuleLoop::Descriptors() const {
    std::vector<int> descriptors;
    for (const int descriptor : {stopDescriptor_, watch_.Descriptor()}) {
        if (descriptor >= 0) {
            descriptors.push_back(descriptor);
        }
    }
    for (const auto& [descriptor, ready] : wakeSources_) {
        descriptors.push_back(descriptor);
    }
    return descriptors;
}

std::optional<std::chrono::milliseconds> ModuleLoop::Timeout() const {
    if (lookPending_ || ended_) {
        return std::chrono::milliseconds(0);
    }
    std::optional<std::chrono::milliseconds> timeout = watch_.LookEvery();
    if (nextTick_) {
        const auto untilTick =
            std::max(std::chrono::ceil<std::chrono::milliseconds>(*nextTick_ - Clock::now()),
                     std::chrono::milliseconds(0));
        timeout = timeout ? std::min(*timeout, untilTick) : untilTick;
    }
    return timeout;
}

void ModuleLoop::Step(std::span<const int> readable) {
    bool stopped = false;
    for (const int descriptor : readable) {
        if (descriptor == stopDescriptor_) {
            TakeAll(descriptor);
            stopped = true;
        } else if (const auto source = wakeSources_.find(descriptor);
                   source != wakeSources_.end()) {
            // A copy: the handler may remove its own source.
            const auto ready = source->second;
            ready();
        }
    }
    const bool slotChanged = watch_.TakeNotices() || lookPending_;
    lookPending_ = false;
    RunTicker();
    // Waiting reports go out as soon as the slot is empty, which only a look can tell.
    if ((slotChanged || stopped || !Reports().Empty()) && LookAtSlot()) {
        // A command may have set the ticker going, or stopped it.
        RunTicker();
    }
    if (stopped) {
        ended_ = true;
    }
}

void ModuleLoop::Run() {
    while (!ended_) {
        const std::vector<int> descriptors = Descriptors();
        std::vector<pollfd> waiting;
        for (const int descriptor : descriptors) {
            waiting.push_back({descriptor, POLLIN, 0});
        }
        const auto timeout = Timeout();
        const int ready = ::poll(waiting.data(), waiting.size(),
                                 timeout ? static_cast<int>(timeout->count()) : -1);
        std::vector<int> readable;
        for (std::size_t i = 0; ready > 0 && i < waiting.size(); ++i) {
            if (waiting[i].revents != 0) {
                readable.push_back(waiting[i].fd);
            }
        }
        Step(readable);
    }
}

void ModuleLoop::RunTicker() {
    if (ticker_) {
        nextTick_ = ticker_(Clock::now());
    }
}

bool ModuleLoop::LookAtSlot() {
    bool tookAny = false;
    // Once released, the module takes nothing more: what follows is for the next module of
    // its tag that the toolbar starts.
    while (!ended_) {
        const auto taken = link_.Poll();
        if (!taken) {
            break;
        }
        tookAny = true;
        if (handler_) {
            handler_(*taken);
        }
    }
    return tookAny;
}

}  // namespace velmo
