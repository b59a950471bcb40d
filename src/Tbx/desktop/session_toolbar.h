// One toolbar per user session: the first start holds a lock and serves a local socket in the
// user's runtime folder; a later start hands the files it was asked to open (or a request to
// come to the front) to the first one and ends.
#pragma once

#include <QLocalServer>
#include <QLockFile>
#include <QObject>
#include <QString>
#include <QStringList>

namespace velmo {

class SessionToolbar : public QObject {
    Q_OBJECT

  public:
    enum class Start {
        kFirst,       // this start is the session's toolbar
        kHandedOver,  // the session's toolbar took the request: this start ends
        kNoAnswer,    // a toolbar holds the session but does not answer
    };

    // The lock and the socket under folder (the user's runtime folder when empty).
    explicit SessionToolbar(const QString& folder = QString());

    // Takes the session, or hands files (none: come to the front) to the toolbar that holds
    // it. Waits a little for a toolbar that is still starting.
    Start TakeOrHandOver(const QStringList& files);
    // Once the toolbar is up: answers later starts. False when the socket cannot be served.
    bool Serve();

  Q_SIGNALS:
    void raiseAsked();
    void openAsked(const QStringList& paths);

  private:
    bool Deliver(const QStringList& files) const;
    void Answer(class QLocalSocket* socket);

    QString socketPath_;
    QLockFile lock_;
    QLocalServer server_;
};

}  // namespace velmo
