#include "Tbx/desktop/mpris_service.h"

#include <cmath>

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDir>
#include <QFileInfo>
#include <QUrl>

#include "Tbx/desktop/bring_to_front.h"
#include "Tbx/errors/error_sink.h"
#include "Tbx/file_refusal.h"
#include "Tbx/main.h"

namespace velmo {

namespace {

const QString kObjectPath = QStringLiteral("/org/mpris/MediaPlayer2");
const QString kServiceName = QStringLiteral("org.mpris.MediaPlayer2.velmo");
const QString kPlayerInterface = QStringLiteral("org.mpris.MediaPlayer2.Player");

// Only a bus the session names: asking for the session bus without one would start a bus of
// its own (autolaunch) on some desktops.
bool SessionBusAnnounced() {
    if (!qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS")) {
        return true;
    }
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    return !runtime.isEmpty() && QFileInfo::exists(runtime + QStringLiteral("/bus"));
}

}  // namespace

MprisService::MprisService(TfTbx& toolbar)
    : QObject(&toolbar), toolbar_(toolbar), remote_(toolbar) {
    if (!SessionBusAnnounced()) {
        return;
    }
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected()) {
        return;
    }
    new MprisRoot(*this);
    auto* player = new MprisPlayer(*this);
    connect(this, &MprisService::seeked, player, &MprisPlayer::Seeked);
    announced_ = AnnouncedPropertiesOf(Snapshot());
    if (!bus.registerObject(kObjectPath, this, QDBusConnection::ExportAdaptors)) {
        return;
    }
    // A second toolbar on the same desktop takes a name of its own, as the interface allows.
    for (const QString& name :
         {kServiceName, kServiceName + QStringLiteral(".instance") +
                            QString::number(QCoreApplication::applicationPid())}) {
        if (bus.registerService(name)) {
            serviceName_ = name;
            published_ = true;
            return;
        }
    }
}

MprisService::~MprisService() {
    if (published_) {
        QDBusConnection::sessionBus().unregisterService(serviceName_);
        QDBusConnection::sessionBus().unregisterObject(kObjectPath);
    }
}

PlayerSnapshot MprisService::Snapshot() const {
    const ToolbarState& state = remote_.State();
    PlayerSnapshot player;
    player.hasFile = state.RequestedMode != mmNone;
    player.playState = state.PlayState;
    player.repeatOn = state.RepeatOn;
    // Muted, the player is silent whatever the thumb shows.
    player.volume = state.Muted ? 0 : remote_.VolumeFraction();
    player.filePath = QDir::fromNativeSeparators(QString::fromStdString(state.FilePath));
    player.length = state.MediaLength;
    player.position = remote_.Position();
    player.canPlay = remote_.CanPlay();
    player.canSeek = remote_.CanSeek() && state.MediaLength > 0;
    player.canGoNext = remote_.CanGoNext();
    player.canGoPrevious = remote_.CanGoPrevious();
    return player;
}

void MprisService::AnnounceChanges() {
    if (!published_) {
        return;
    }
    const QVariantMap now = AnnouncedPropertiesOf(Snapshot());
    const QVariantMap changed = ChangedProperties(announced_, now);
    announced_ = now;
    if (changed.isEmpty()) {
        return;
    }
    QDBusMessage signal =
        QDBusMessage::createSignal(kObjectPath, QStringLiteral("org.freedesktop.DBus.Properties"),
                                   QStringLiteral("PropertiesChanged"));
    signal << kPlayerInterface << changed << QStringList();
    QDBusConnection::sessionBus().send(signal);
}

void MprisService::Raise() {
    BringToFront(toolbar_);
}

void MprisService::Quit() {
    Press("lbExit");
}

void MprisService::Press(const char* button) {
    RunReporting([&] { remote_.Click(button); });
}

void MprisService::Play() {
    if (remote_.State().PlayState != psPlaying) {
        Press("lbPlay");
    }
}

void MprisService::Pause() {
    if (remote_.State().PlayState == psPlaying) {
        Press("lbPlay");
    }
}

void MprisService::Next() {
    RunReporting([&] { remote_.NextFile(); });
}

void MprisService::Previous() {
    RunReporting([&] { remote_.PreviousFile(); });
}

void MprisService::Seek(qlonglong offset) {
    const PlayerSnapshot player = Snapshot();
    const qlonglong target = player.position + offset / kMicrosecondsPerMillisecond;
    // Past the end the interface asks for the next track.
    if (player.canSeek && target > player.length) {
        Next();
        return;
    }
    if (!player.canSeek) {
        return;
    }
    SetPosition(QDBusObjectPath(TrackIdOf(player)),
                std::max<qlonglong>(target, 0) * kMicrosecondsPerMillisecond);
}

void MprisService::SetPosition(const QDBusObjectPath& track, qlonglong position) {
    const PlayerSnapshot player = Snapshot();
    const qlonglong milliseconds = position / kMicrosecondsPerMillisecond;
    if (!player.canSeek || track.path() != TrackIdOf(player) || milliseconds < 0 ||
        milliseconds > player.length) {
        return;
    }
    bool moved = false;
    RunReporting([&] { moved = remote_.SeekTo(milliseconds); });
    if (moved) {
        Q_EMIT seeked(qlonglong(remote_.Position() * kMicrosecondsPerMillisecond));
    }
}

void MprisService::OpenUri(const QString& uri) {
    const QUrl url(uri);
    if (!url.isLocalFile()) {
        return;
    }
    if (const QString refusal = FileRefusal(url.toLocalFile()); !refusal.isEmpty()) {
        ReportError(refusal);
        return;
    }
    RunReporting([&] { remote_.Open({url.toLocalFile()}); });
}

void MprisService::SetLoopStatus(const QString& loopStatus) {
    if (RepeatFromLoopStatus(loopStatus) != remote_.State().RepeatOn) {
        Press("lbRepeat");
    }
}

void MprisService::SetVolume(double volume) {
    // In 3D mode the thumb is the camera's zoom, which a desktop volume control must not move.
    const ModuleMode mode = remote_.State().RequestedMode;
    if (mode != mmVideo && mode != mmAudio) {
        return;
    }
    // A client's NaN or infinity names no volume, and mutes nothing either.
    if (!std::isfinite(volume)) {
        return;
    }
    // A desktop mutes a player by its volume 0, and gives the sound back with any other volume:
    // both go through the mute button, so the glyph and its hint show them as a click does.
    const bool muting = volume <= 0;
    if (muting != remote_.State().Muted) {
        Press("lbVolume");
    }
    if (!muting) {
        RunReporting([&] { remote_.SetVolumeFraction(volume); });
    }
}

MprisRoot::MprisRoot(MprisService& service) : QDBusAbstractAdaptor(&service), service_(service) {}

QStringList MprisRoot::SupportedMimeTypes() const {
    return {
        QStringLiteral("video/x-msvideo"), QStringLiteral("video/x-ms-wmv"),
        QStringLiteral("video/mpeg"),      QStringLiteral("audio/x-wav"),
        QStringLiteral("audio/mpeg"),      QStringLiteral("audio/ogg"),
        QStringLiteral("audio/midi"),      QStringLiteral("audio/x-aiff"),
        QStringLiteral("audio/x-ms-wma"),  QStringLiteral("model/x-3ds"),
    };
}

MprisPlayer::MprisPlayer(MprisService& service)
    : QDBusAbstractAdaptor(&service), service_(service) {
    setAutoRelaySignals(false);
}

qlonglong MprisPlayer::Position() const {
    return qlonglong(service_.Snapshot().position * kMicrosecondsPerMillisecond);
}

}  // namespace velmo
