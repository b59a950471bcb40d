// Drives a modal dialog from a form test: arm it before the click that opens the dialog.
#pragma once

#include <QApplication>
#include <QDeadlineTimer>
#include <QTimer>

namespace velmo::testing {

// Runs action on the next modal dialog of type Dialog once it is up. The action must close the
// dialog (accept or reject), or the click that opened it never returns.
template <class Dialog, class Action>
void WhenModal(Action action) {
    auto* poll = new QTimer(QCoreApplication::instance());
    const QDeadlineTimer deadline(10000);
    QObject::connect(poll, &QTimer::timeout, poll, [poll, action, deadline] {
        auto* dialog = qobject_cast<Dialog*>(QApplication::activeModalWidget());
        if (dialog == nullptr && !deadline.hasExpired()) {
            return;
        }
        poll->stop();
        poll->deleteLater();
        if (dialog != nullptr) {
            action(dialog);
        }
    });
    poll->start(10);
}

}  // namespace velmo::testing
