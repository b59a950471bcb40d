#include "Tbx/desktop/session_toolbar.h"

#include <QDeadlineTimer>
#include <QThread>
#include <array>
#include <chrono>
#include <string>
#include <utility>

#include "Tbx/desktop/hand_over_message.h"
#include "platform/session_folder.h"
#include "platform/session_socket.h"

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

SocketDeadline DeadlineIn(qint64 ms) {
    return SocketDeadline::clock::now() + std::chrono::milliseconds(qMax<qint64>(ms, 1));
}

}  // namespace

// One later start's connection while it is answered; gone when answered, refused, ended or
// out of time.
class HandOverConnection : public QObject {
  public:
    explicit HandOverConnection(OwnedDescriptor descriptor, QObject* parent)
        : QObject(parent),
          descriptor_(std::move(descriptor)),
          readable_(descriptor_.Get(), QSocketNotifier::Read) {}

    int Descriptor() const { return descriptor_.Get(); }
    QSocketNotifier& Readable() { return readable_; }
    HandOverReader& Reader() { return reader_; }
    // Closes the connection; the object goes once its notifier has returned.
    void End() {
        readable_.setEnabled(false);
        descriptor_.Reset();
        deleteLater();
    }

  private:
    OwnedDescriptor descriptor_;
    QSocketNotifier readable_;  // declared after descriptor_: gone before it
    HandOverReader reader_;
};

SessionToolbar::SessionToolbar(const QString& folder)
    : folder_(folder),
      socketPath_(folder.isEmpty() ? QString()
                                   : folder + QStringLiteral("/") +
                                         QString::fromStdString(std::string(kSessionSocketName))) {
    listenAgain_.setInterval(kListenAgainMs);
    listenAgain_.setTimerType(Qt::VeryCoarseTimer);
    connect(&listenAgain_, &QTimer::timeout, this, [this] {
        if (!listener_.IsOpen()) {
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
    // A socket left by a toolbar that was killed answers nobody: the lock says it is ours, and
    // ListenAt removes it.
    listening_.reset();
    listener_ = ListenAt(socketPath_.toStdString());
    if (!listener_.IsOpen()) {
        return false;
    }
    listening_ = std::make_unique<QSocketNotifier>(listener_.Get(), QSocketNotifier::Read);
    connect(listening_.get(), &QSocketNotifier::activated, this, &SessionToolbar::TakeConnections);
    return true;
}

bool SessionToolbar::Deliver(const QStringList& files, int boundMs) const {
    const SocketDeadline deadline = DeadlineIn(boundMs);
    const OwnedDescriptor socket = ConnectTo(socketPath_.toStdString(), deadline);
    if (!socket.IsOpen()) {
        return false;
    }
    // Thousands of paths fill more than the socket's buffer at once.
    const QByteArray message = HandOverMessage(files);
    if (!SendAll(socket.Get(), std::string_view(message.constData(), size_t(message.size())),
                 deadline)) {
        return false;
    }
    QByteArray answer;
    std::array<char, 64> buffer;
    while (answer.size() < kHandOverTaken.size() && WaitReadable(socket.Get(), deadline)) {
        const Received got = ReceiveSome(socket.Get(), buffer.data(), buffer.size());
        if (got.outcome == Received::Outcome::kBytes) {
            answer.append(buffer.data(), qsizetype(got.size));
        } else if (got.outcome != Received::Outcome::kNothingYet) {
            break;
        }
    }
    return answer == kHandOverTaken;
}

void SessionToolbar::TakeConnections() {
    for (;;) {
        Accepted accepted = AcceptNext(listener_.Get());
        if (accepted.listenerFailed) {
            // Out of descriptors, say: the timer listens again once it can.
            listening_.reset();
            listener_.Reset();
            return;
        }
        if (!accepted.connection.IsOpen()) {
            return;
        }
        if (served_ >= kServedAtOnce) {
            continue;
        }
        ++served_;
        auto* connection = new HandOverConnection(std::move(accepted.connection), this);
        connect(connection, &QObject::destroyed, this, [this] { --served_; });
        connect(&connection->Readable(), &QSocketNotifier::activated, connection,
                [this, connection] { Answer(*connection); });
        QTimer::singleShot(kConnectionMs, connection, [connection] { connection->End(); });
        Answer(*connection);
    }
}

void SessionToolbar::Answer(HandOverConnection& connection) {
    // At most a whole line's worth at a time, as a socket's read buffer would hold.
    QByteArray buffer(kLongestHandOverLine, Qt::Uninitialized);
    for (;;) {
        const Received got =
            ReceiveSome(connection.Descriptor(), buffer.data(), size_t(buffer.size()));
        if (got.outcome == Received::Outcome::kNothingYet) {
            return;
        }
        if (got.outcome != Received::Outcome::kBytes) {
            connection.End();
            return;
        }
        switch (connection.Reader().Feed(QByteArrayView(buffer.constData(), qsizetype(got.size)))) {
            case HandOverReader::Step::kMore:
                continue;
            case HandOverReader::Step::kRefused:
                connection.End();
                return;
            case HandOverReader::Step::kWhole:
                break;
        }
        SendAll(connection.Descriptor(),
                std::string_view(kHandOverTaken.constData(), size_t(kHandOverTaken.size())),
                DeadlineIn(0));
        const QStringList paths = connection.Reader().Paths();
        connection.End();
        if (!paths.isEmpty()) {
            Q_EMIT openAsked(paths);
        }
        Q_EMIT raiseAsked();
        return;
    }
}

}  // namespace velmo
