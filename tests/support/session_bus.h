// A private D-Bus session bus for a test, and the command-line clients that talk to it.
#pragma once

#include <signal.h>
#include <QCoreApplication>
#include <QProcess>
#include <QStringList>
#include <QtTest>

namespace velmo::test {

class SessionBus {
  public:
    // Starts the daemon and points this process's session bus at it.
    SessionBus() {
        QProcess daemon;
        daemon.start(QStringLiteral("dbus-daemon"),
                     {QStringLiteral("--session"), QStringLiteral("--fork"),
                      QStringLiteral("--print-address=1"), QStringLiteral("--print-pid=1")});
        daemon.waitForFinished(10000);
        const QStringList lines =
            QString::fromUtf8(daemon.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
        if (lines.size() >= 2) {
            address_ = lines[0].trimmed();
            pid_ = lines[1].trimmed().toInt();
            qputenv("DBUS_SESSION_BUS_ADDRESS", address_.toUtf8());
        }
    }
    ~SessionBus() {
        if (pid_ > 0) {
            ::kill(pid_, SIGTERM);
        }
    }
    SessionBus(const SessionBus&) = delete;
    SessionBus& operator=(const SessionBus&) = delete;

    bool running() const { return pid_ > 0; }
    QString address() const { return address_; }

  private:
    QString address_;
    int pid_ = 0;
};

// Runs a client to its end while this process keeps answering on the bus; its output, trimmed.
inline QString RunClient(const QString& program, const QStringList& arguments) {
    QProcess client;
    client.start(program, arguments);
    QElapsedTimer waited;
    waited.start();
    while (!client.waitForFinished(5) && waited.elapsed() < 10000) {
        QCoreApplication::processEvents();
    }
    QCoreApplication::processEvents();
    return QString::fromUtf8(client.readAllStandardOutput()).trimmed();
}

inline QString Playerctl(const QStringList& arguments) {
    return RunClient(QStringLiteral("playerctl"),
                     QStringList{QStringLiteral("-p"), QStringLiteral("velmo")} + arguments);
}

}  // namespace velmo::test
