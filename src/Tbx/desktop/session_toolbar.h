// One toolbar per user session: the first start holds a lock and serves a local socket in a
// folder of the user's own; a later start hands the files it was asked to open (or a request to
// come to the front) to the first one and ends.
#pragma once

#include <QLocalServer>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QTimer>

#include "platform/owned_descriptor.h"

class QLocalSocket;

namespace velmo {

class HandOverReader;

class SessionToolbar : public QObject {
    Q_OBJECT

  public:
    enum class Start {
        kFirst,       // this start is the session's toolbar (or runs without the service)
        kHandedOver,  // the session's toolbar took the request: this start ends
        kNoAnswer,    // a toolbar holds the session but does not answer
    };

    // The lock and the socket in folder; an empty folder: no single-instance service at all.
    explicit SessionToolbar(const QString& folder);

    // Takes the session, or hands files (none: come to the front) to the toolbar that holds
    // it. Waits a little for a toolbar that is still starting.
    Start TakeOrHandOver(const QStringList& files);
    // Once the toolbar is up: answers later starts, and listens again whenever the socket has
    // failed. False when it cannot be served now.
    bool Serve();

  Q_SIGNALS:
    // NOLINTBEGIN(readability-identifier-naming): Qt's names for signals
    void raiseAsked();
    void openAsked(const QStringList& paths);
    // NOLINTEND(readability-identifier-naming)

  private:
    bool Deliver(const QStringList& files, int boundMs) const;
    bool Listen();
    void TakeConnections();
    void Answer(QLocalSocket& socket, HandOverReader& reader);

    QString folder_;
    QString socketPath_;
    OwnedDescriptor lock_;
    int served_ = 0;
    QLocalServer server_;
    QTimer listenAgain_;
};

}  // namespace velmo
