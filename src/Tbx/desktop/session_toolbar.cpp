#include "Tbx/desktop/session_toolbar.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QLocalSocket>
#include <QStandardPaths>
#include <QThread>
#include <cstdio>
#include <optional>

namespace velmo {

namespace {

// A request is "raise" and a line break, or "open" and a line break, the files' absolute paths
// one a line, and an empty line.
const QByteArray kRaise = QByteArrayLiteral("raise\n");
const QByteArray kOpen = QByteArrayLiteral("open\n");
const QByteArray kTaken = QByteArrayLiteral("taken\n");
// Room for thousands of paths, as a shell's "velmo *.mp3" gives: a peer sending more is not
// one of ours.
constexpr qsizetype kLongestRequest = 4 * 1024 * 1024;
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

QByteArray RequestFor(const QStringList& files) {
    if (files.isEmpty()) {
        return kRaise;
    }
    QByteArray request = kOpen;
    for (const QString& file : files) {
        // A line break would cut the path in two, each naming another file.
        if (file.contains(u'\n')) {
            std::fprintf(stderr, "velmo: a path holding a line break is left out: %s\n",
                         qPrintable(file));
            continue;
        }
        request += file.toUtf8() + '\n';
    }
    return request + '\n';
}

// What a complete request asks for: nothing for "raise" (or a request of another kind), the
// files for "open"; none while the request is still coming.
std::optional<QStringList> FilesAsked(const QByteArray& received) {
    if (received.startsWith(kOpen)) {
        const QByteArray paths = received.mid(kOpen.size());
        if (paths.startsWith('\n')) {
            return QStringList();
        }
        const qsizetype end = paths.indexOf("\n\n");
        if (end < 0) {
            return std::nullopt;
        }
        QStringList files;
        for (const QByteArray& path : paths.left(end).split('\n')) {
            files << QString::fromUtf8(path);
        }
        return files;
    }
    if (!received.contains('\n')) {
        return std::nullopt;
    }
    return QStringList();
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

SessionToolbar::Start SessionToolbar::TakeOrHandOver(const QStringList& files) {
    const QDeadlineTimer deadline(kHandOverMs);
    for (;;) {
        if (lock_.tryLock(0)) {
            return Start::kFirst;
        }
        if (Deliver(files)) {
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

bool SessionToolbar::Deliver(const QStringList& files) const {
    QLocalSocket socket;
    socket.connectToServer(socketPath_);
    if (!socket.waitForConnected(kHandOverMs)) {
        return false;
    }
    socket.write(RequestFor(files));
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
    const QByteArray received = socket->peek(socket->bytesAvailable());
    const std::optional<QStringList> files = FilesAsked(received);
    if (!files) {
        if (received.size() > kLongestRequest) {
            socket->abort();
        }
        return;
    }
    socket->readAll();
    socket->write(kTaken);
    socket->flush();
    socket->disconnectFromServer();
    if (!files->isEmpty()) {
        Q_EMIT openAsked(*files);
    }
    Q_EMIT raiseAsked();
}

}  // namespace velmo
