// Drives a module loop from Qt's event loop: a socket notifier per descriptor of the loop and
// one single-shot timer for its timeout.
#pragma once

#include <QObject>
#include <QSocketNotifier>
#include <QTimer>
#include <map>
#include <memory>
#include <span>

#include "runtime/module_loop.h"

namespace velmo {

class QtModuleLoop : public QObject {
    Q_OBJECT

  public:
    // The first step comes from Qt's event loop, as soon as it runs.
    explicit QtModuleLoop(ModuleLoop& loop, QObject* parent = nullptr);

    // Steps the loop at once: for a module whose own Qt timers or windows queued reports.
    void StepNow() { StepWith({}); }

  Q_SIGNALS:
    // NOLINTBEGIN(readability-identifier-naming): Qt's names for signals
    // The loop has ended (released, or stopped by a signal); it is driven no more.
    void ended();
    // NOLINTEND(readability-identifier-naming)

  private:
    void StepWith(std::span<const int> readable);
    void FollowLoop();

    ModuleLoop& loop_;
    std::map<int, std::unique_ptr<QSocketNotifier>> notifiers_;
    QTimer timeout_;
    bool toldEnded_ = false;
};

}  // namespace velmo
