// The toolbar on the session bus as a media player (MPRIS 2), so that media keys and the
// desktop's player controls reach it; every request ends in the toolbar control it stands for.
#pragma once

#include <QDBusAbstractAdaptor>
#include <QDBusObjectPath>
#include <QObject>
#include <QStringList>
#include <QVariantMap>

#include "Tbx/desktop/mpris_properties.h"
#include "Tbx/desktop/toolbar_remote.h"

namespace velmo {

class TfTbx;

class MprisService : public QObject {
    Q_OBJECT

  public:
    // Publishes on the session bus when there is one; without one it stays unpublished.
    explicit MprisService(TfTbx& toolbar);
    ~MprisService() override;

    bool Published() const { return published_; }
    PlayerSnapshot Snapshot() const;

    // Announces the player properties that changed since the last call (on every tick).
    void AnnounceChanges();

    // What the interfaces' methods do.
    void Raise();
    void Quit();
    void Press(const char* button);
    void Play();
    void Pause();
    void Next();
    void Previous();
    void Seek(qlonglong offset);
    void SetPosition(const QDBusObjectPath& track, qlonglong position);
    void OpenUri(const QString& uri);
    void SetLoopStatus(const QString& loopStatus);
    void SetVolume(double volume);

  Q_SIGNALS:
    // NOLINTBEGIN(readability-identifier-naming): Qt's names for signals
    void seeked(qlonglong position);
    // NOLINTEND(readability-identifier-naming)

  private:
    TfTbx& toolbar_;
    ToolbarRemote remote_;
    QVariantMap announced_;
    QString serviceName_;
    bool published_ = false;
};

// org.mpris.MediaPlayer2: the application as a whole.
class MprisRoot : public QDBusAbstractAdaptor {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.mpris.MediaPlayer2")
    Q_PROPERTY(bool CanQuit READ CanQuit)
    Q_PROPERTY(bool CanRaise READ CanRaise)
    Q_PROPERTY(bool HasTrackList READ HasTrackList)
    Q_PROPERTY(QString Identity READ Identity)
    Q_PROPERTY(QString DesktopEntry READ DesktopEntry)
    Q_PROPERTY(QStringList SupportedUriSchemes READ SupportedUriSchemes)
    Q_PROPERTY(QStringList SupportedMimeTypes READ SupportedMimeTypes)

  public:
    explicit MprisRoot(MprisService& service);

    bool CanQuit() const { return true; }
    bool CanRaise() const { return true; }
    bool HasTrackList() const { return false; }
    QString Identity() const { return QStringLiteral("Velmo"); }
    QString DesktopEntry() const { return QStringLiteral("velmo"); }
    QStringList SupportedUriSchemes() const { return {QStringLiteral("file")}; }
    QStringList SupportedMimeTypes() const;

  public Q_SLOTS:
    void Raise() { service_.Raise(); }
    void Quit() { service_.Quit(); }

  private:
    MprisService& service_;
};

// org.mpris.MediaPlayer2.Player: the transport, the seek and volume thumbs, the open file.
class MprisPlayer : public QDBusAbstractAdaptor {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.mpris.MediaPlayer2.Player")
    Q_PROPERTY(QString PlaybackStatus READ PlaybackStatus)
    Q_PROPERTY(QString LoopStatus READ LoopStatus WRITE SetLoopStatus)
    Q_PROPERTY(double Rate READ Rate WRITE SetRate)
    Q_PROPERTY(QVariantMap Metadata READ Metadata)
    Q_PROPERTY(double Volume READ Volume WRITE SetVolume)
    Q_PROPERTY(qlonglong Position READ Position)
    Q_PROPERTY(double MinimumRate READ Rate)
    Q_PROPERTY(double MaximumRate READ Rate)
    Q_PROPERTY(bool CanGoNext READ CanGoNext)
    Q_PROPERTY(bool CanGoPrevious READ CanGoPrevious)
    Q_PROPERTY(bool CanPlay READ CanPlay)
    Q_PROPERTY(bool CanPause READ CanPlay)
    Q_PROPERTY(bool CanSeek READ CanSeek)
    Q_PROPERTY(bool CanControl READ CanControl)

  public:
    explicit MprisPlayer(MprisService& service);

    QString PlaybackStatus() const { return PlaybackStatusOf(service_.Snapshot()); }
    QString LoopStatus() const { return LoopStatusOf(service_.Snapshot().repeatOn); }
    void SetLoopStatus(const QString& loopStatus) { service_.SetLoopStatus(loopStatus); }
    // The modules play at their own speed only.
    double Rate() const { return 1.0; }
    void SetRate(double) {}
    QVariantMap Metadata() const { return MetadataOf(service_.Snapshot()); }
    double Volume() const { return service_.Snapshot().volume; }
    void SetVolume(double volume) { service_.SetVolume(volume); }
    qlonglong Position() const;
    bool CanGoNext() const { return service_.Snapshot().canGoNext; }
    bool CanGoPrevious() const { return service_.Snapshot().canGoPrevious; }
    bool CanPlay() const { return service_.Snapshot().canPlay; }
    bool CanSeek() const { return service_.Snapshot().canSeek; }
    bool CanControl() const { return true; }

  public Q_SLOTS:
    void Next() { service_.Next(); }
    void Previous() { service_.Previous(); }
    void Pause() { service_.Pause(); }
    void PlayPause() { service_.Press("lbPlay"); }
    void Stop() { service_.Press("lbStop"); }
    void Play() { service_.Play(); }
    void Seek(qlonglong offset) { service_.Seek(offset); }
    void SetPosition(const QDBusObjectPath& track, qlonglong position) {
        service_.SetPosition(track, position);
    }
    void OpenUri(const QString& uri) { service_.OpenUri(uri); }

  Q_SIGNALS:
    void Seeked(qlonglong position);

  private:
    MprisService& service_;
};

}  // namespace velmo
