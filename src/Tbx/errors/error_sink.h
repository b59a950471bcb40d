// Where the forms' failures go: the sink that the application installs, and the connection of
// a handler whose failure ends there instead of unwinding through Qt's signal delivery.
#pragma once

#include <QObject>
#include <QString>
#include <exception>
#include <functional>

namespace velmo {

using ErrorSink = std::function<void(const QString& text)>;

// Every later report goes to sink; with none installed a report is only logged.
void InstallErrorSink(ErrorSink sink);

void ReportError(const QString& text);

// Runs handler; a failure ends it and is reported right here, so that it never unwinds through
// Qt (from a connection or an event override alike).
template <typename Handler>
void RunReporting(Handler&& handler) {
    try {
        handler();
    } catch (const std::exception& error) {
        ReportError(QString::fromStdString(error.what()));
    }
}

// Connects signal to a handler of receiver, run as RunReporting runs it.
template <typename Sender, typename Signal, typename Receiver, typename... Args>
QMetaObject::Connection ConnectHandler(Sender* sender, Signal signal, Receiver* receiver,
                                       void (Receiver::*handler)(Args...)) {
    return QObject::connect(sender, signal, receiver, [receiver, handler](Args... args) {
        RunReporting([&] { (receiver->*handler)(args...); });
    });
}

}  // namespace velmo
