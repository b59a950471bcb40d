#include "qt_module_loop.h"

#include <algorithm>
#include <vector>

namespace velmo {

QtModuleLoop::QtModuleLoop(ModuleLoop& loop, QObject* parent) : QObject(parent), loop_(loop) {
    timeout_.setSingleShot(true);
    connect(&timeout_, &QTimer::timeout, this, [this] { StepWith({}); });
    FollowLoop();
}

void QtModuleLoop::StepWith(std::span<const int> readable) {
    if (toldEnded_) {
        return;
    }
    loop_.Step(readable);
    FollowLoop();
    if (loop_.Ended()) {
        toldEnded_ = true;
        Q_EMIT ended();
    }
}

void QtModuleLoop::FollowLoop() {
    const std::vector<int> wanted = loop_.Ended() ? std::vector<int>{} : loop_.Descriptors();
    for (auto notifier = notifiers_.begin(); notifier != notifiers_.end();) {
        if (std::find(wanted.begin(), wanted.end(), notifier->first) == wanted.end()) {
            // It may be the notifier whose signal is being delivered right now.
            notifier->second->setEnabled(false);
            notifier->second.release()->deleteLater();
            notifier = notifiers_.erase(notifier);
        } else {
            ++notifier;
        }
    }
    for (const int descriptor : wanted) {
        if (notifiers_.contains(descriptor)) {
            continue;
        }
        auto notifier = std::make_unique<QSocketNotifier>(descriptor, QSocketNotifier::Read);
        connect(notifier.get(), &QSocketNotifier::activated, this,
                [this, descriptor] { StepWith(std::span<const int>(&descriptor, 1)); });
        notifiers_.emplace(descriptor, std::move(notifier));
    }
    const auto timeout = loop_.Ended() ? std::nullopt : loop_.Timeout();
    if (timeout) {
        timeout_.start(static_cast<int>(timeout->count()));
    } else {
        timeout_.stop();
    }
}

}  // namespace velmo
