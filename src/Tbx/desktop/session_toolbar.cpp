#include "Tbx/desktop/session_toolbar.h"

#include <QDeadlineTimer>
#include <QLocalSocket>
#include <QThread>
#include <memory>
#include <string>
#include <utility>

#include "Tbx/desktop/hand_over_message.h"
#include "platform/session_folder.h"

namespace velmo {

namespace {

// How long a later start waits for the session's toolbar to take its request: the first one
// may still be coming up, or busy with other connections.
constexpr int kHandOverMs = 10000;
// One try of a later start: the toolbar answers a whole message at once.
constexpr int kOneTryMs = 3000;
constexpr int kLookAgainMs = 50;
// A peer that has not sent its whole message by then is not one of ours, or has stopped.
constexpr int kConnectionMs = 2000;
// Connections answered at once; one more is closed as soon as it is taken.
constexpr int kServedAtOnce = 16;
// How often a toolbar whose socket failed (out of descriptors, say) tries to listen again.
constexpr int kListenAgainMs = 2000;

}  // namespace

SessionToolbar::SessionToolbar(const QString& folder)
    : folder_(folder),
      socketPath_(folder.isEmpty() ? QString()
                                   : folder + QStringLiteral("/") +
                                         QString::fromStdString(std::string(kSessionSocketName))) {
    server_.setSocketOptions(QLocalServer::UserAccessOption);
    connect(&server_, &QLocalServer::newConnection, this, &SessionToolbar::TakeConnections);
    listenAgain_.setInterval(kListenAgainMs);
    listenAgain_.setTimerType(Qt::VeryCoarseTimer);
    connect(&listenAgain_, &QTimer::timeout, this, [this] {
        if (!server_.isListening()) {
            Listen();
        }
    });
}

SessionToolbar::Start SessionToolbar::TakeOrHandOver(const QStringList& files) {
    if (folder_.isEmpty()) {
        return Start::kFirst;
    }
    const QDeadlineTimer deadline(kHandOverMs);
    for (;;) {
        SessionLock lock = TakeSessionLock(folder_.toStdString());
        if (lock.outcome == SessionLock::Outcome::kTaken) {
            lock_ = std::move(lock.descriptor);
            return Start::kFirst;
        }
        // Unusable only when the folder changed since it was found fit: run on without it.
        if (lock.outcome == SessionLock::Outcome::kUnusable) {
            socketPath_.clear();
            return Start::kFirst;
        }
        const int left = int(deadline.remainingTime());
        if (Deliver(files, qMin(left, kOneTryMs))) {
            return Start::kHandedOver;
        }
        if (deadline.hasExpired()) {
            return Start::kNoAnswer;
        }
        QThread::msleep(kLookAgainMs);
    }
}

bool SessionToolbar::Serve() {
    if (socketPath_.isEmpty()) {
        return false;
    }
    listenAgain_.start();
    return Listen();
}

bool SessionToolbar::Listen() {
    // A socket left by a toolbar that was killed answers nobody: the lock says it is ours.
    QLocalServer::removeServer(socketPath_);
    return server_.listen(socketPath_);
}

bool SessionToolbar::Deliver(const QStringList& files, int boundMs) const {
    const QDeadlineTimer deadline(qMax(boundMs, 1));
    QLocalSocket socket;
    socket.connectToServer(socketPath_);
    if (!socket.waitForConnected(int(deadline.remainingTime()))) {
        return false;
    }
    socket.write(HandOverMessage(files));
    // Thousands of paths fill more than the socket's buffer at once.
    while (socket.bytesToWrite() > 0) {
        if (!socket.waitForBytesWritten(int(qMax<qint64>(deadline.remainingTime(), 1)))) {
            return false;
        }
    }
    // The answer may have come in while the message went out.
    QByteArray answer = socket.readAll();
    while (answer.size() < kHandOverTaken.size() &&
           socket.waitForReadyRead(int(qMax<qint64>(deadline.remainingTime(), 1)))) {
        answer += socket.readAll();
    }
    return answer == kHandOverTaken;
}

void SessionToolbar::TakeConnections() {
    while (QLocalSocket* socket = server_.nextPendingConnection()) {
        if (served_ >= kServedAtOnce) {
            socket->abort();
            socket->deleteLater();
            continue;
        }
        ++served_;
        connect(socket, &QObject::destroyed, this, [this] { --served_; });
        socket->setReadBufferSize(kLongestHandOverLine);
        auto reader = std::make_shared<HandOverReader>();
        connect(socket, &QLocalSocket::readyRead, socket,
                [this, socket, reader] { Answer(*socket, *reader); });
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        QTimer::singleShot(kConnectionMs, socket, [socket] {
            socket->abort();
            socket->deleteLater();
        });
        Answer(*socket, *reader);
    }
}

void SessionToolbar::Answer(QLocalSocket& socket, HandOverReader& reader) {
    if (socket.state() != QLocalSocket::ConnectedState) {
        return;
    }
    switch (reader.Feed(socket)) {
        case HandOverReader::Step::kMore:
            return;
        case HandOverReader::Step::kRefused:
            socket.abort();
            return;
        case HandOverReader::Step::kWhole:
            break;
    }
    socket.write(kHandOverTaken);
    socket.flush();
    socket.disconnectFromServer();
    if (!reader.Paths().isEmpty()) {
        Q_EMIT openAsked(reader.Paths());
    }
    Q_EMIT raiseAsked();
}

}  // namespace velmo
