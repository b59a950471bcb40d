#include "Tbx/desktop/session_toolbar.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QLocalSocket>
#include <QStandardPaths>
#include <QThread>
#include <cstdio>

namespace velmo {

namespace {

// A request is one line: "raise", or "open" and a tab and the file's absolute path.
const QByteArray kRaise = QByteArrayLiteral("raise");
const QByteArray kOpen = QByteArrayLiteral("open\t");
const QByteArray kTaken = QByteArrayLiteral("taken\n");
// Longer than any path a desktop hands over: a peer sending more is not one of ours.
constexpr qsizetype kLongestRequest = 64 * 1024;
// How long a later start waits for the session's toolbar to take its request: the first one
// may still be coming up.
constexpr int kHandOverMs = 10000;
constexpr int kLookAgainMs = 50;

QString SessionFolder(const QString& folder) {
    if (!folder.isEmpty()) {
        return folder;
    }
    // XDG_RUNTIME_DIR; without one Qt makes a private folder of the user's under /tmp.
    const QString runtime = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    return runtime.isEmpty() ? QDir::tempPath() : runtime;
}

}  // namespace

SessionToolbar::SessionToolbar(const QString& folder)
    : socketPath_(SessionFolder(folder) + QStringLiteral("/velmo-toolbar")),
      lock_(socketPath_ + QStringLiteral(".lock")) {
    // Only a dead holder makes the lock stale, however long a toolbar has been running.
    lock_.setStaleLockTime(0);
    server_.setSocketOptions(QLocalServer::UserAccessOption);
    connect(&server_, &QLocalServer::newConnection, this, [this] {
        while (QLocalSocket* socket = server_.nextPendingConnection()) {
            connect(socket, &QLocalSocket::readyRead, this, [this, socket] { Answer(socket); });
            connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
            Answer(socket);
        }
    });
}

SessionToolbar::Start SessionToolbar::TakeOrHandOver(const QString& file) {
    const QDeadlineTimer deadline(kHandOverMs);
    for (;;) {
        if (lock_.tryLock(0)) {
            return Start::kFirst;
        }
        if (Deliver(file)) {
            return Start::kHandedOver;
        }
        if (deadline.hasExpired()) {
            return Start::kNoAnswer;
        }
        QThread::msleep(kLookAgainMs);
    }
}

bool SessionToolbar::Serve() {
    // A socket left by a toolbar that was killed answers nobody: the lock says it is ours.
    QLocalServer::removeServer(socketPath_);
    return server_.listen(socketPath_);
}

bool SessionToolbar::Deliver(const QString& file) const {
    QLocalSocket socket;
    socket.connectToServer(socketPath_);
    if (!socket.waitForConnected(kHandOverMs)) {
        return false;
    }
    const QByteArray request = (file.isEmpty() ? kRaise : kOpen + file.toUtf8()) + '\n';
    socket.write(request);
    if (!socket.waitForBytesWritten(kHandOverMs)) {
        return false;
    }
    QByteArray answer;
    while (!answer.endsWith('\n') && socket.waitForReadyRead(kHandOverMs)) {
        answer += socket.readAll();
    }
    return answer == kTaken;
}

void SessionToolbar::Answer(QLocalSocket* socket) {
    if (!socket->canReadLine()) {
        if (socket->bytesAvailable() > kLongestRequest) {
            socket->abort();
        }
        return;
    }
    QByteArray request = socket->readLine(kLongestRequest);
    // A line cut at the bound would name another, shorter path.
    if (!request.endsWith('\n')) {
        socket->abort();
        return;
    }
    request.chop(1);
    socket->write(kTaken);
    socket->flush();
    socket->disconnectFromServer();
    if (request.startsWith(kOpen)) {
        Q_EMIT openAsked(QString::fromUtf8(request.mid(kOpen.size())));
        Q_EMIT raiseAsked();
    } else if (request == kRaise) {
        Q_EMIT raiseAsked();
    }
}

}  // namespace velmo
