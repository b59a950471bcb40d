#include "Tbx/desktop/mpris_properties.h"

#include <QCryptographicHash>
#include <QDBusObjectPath>
#include <QFileInfo>
#include <QUrl>

namespace velmo {

QString PlaybackStatusOf(const PlayerSnapshot& player) {
    if (!player.hasFile) {
        return QStringLiteral("Stopped");
    }
    switch (player.playState) {
        case psPlaying:
            return QStringLiteral("Playing");
        case psPaused:
            return QStringLiteral("Paused");
        case psStopped:
            break;
    }
    return QStringLiteral("Stopped");
}

QString LoopStatusOf(bool repeatOn) {
    return repeatOn ? QStringLiteral("Track") : QStringLiteral("None");
}

bool RepeatFromLoopStatus(const QString& loopStatus) {
    return loopStatus != QStringLiteral("None");
}

QString TrackIdOf(const PlayerSnapshot& player) {
    if (!player.hasFile) {
        return QStringLiteral("/org/mpris/MediaPlayer2/TrackList/NoTrack");
    }
    // Object path elements allow only [A-Za-z0-9_]: a digest of the path stands for it.
    const QByteArray digest =
        QCryptographicHash::hash(player.filePath.toUtf8(), QCryptographicHash::Sha1).toHex();
    return QStringLiteral("/org/velmo/track/t") + QString::fromLatin1(digest.left(16));
}

QVariantMap MetadataOf(const PlayerSnapshot& player) {
    if (!player.hasFile) {
        return {};
    }
    QVariantMap metadata{
        {QStringLiteral("mpris:trackid"), QVariant::fromValue(QDBusObjectPath(TrackIdOf(player)))},
        {QStringLiteral("xesam:title"), QFileInfo(player.filePath).fileName()},
        {QStringLiteral("xesam:url"),
         QString::fromUtf8(QUrl::fromLocalFile(player.filePath).toEncoded())},
    };
    if (player.length > 0) {
        metadata.insert(QStringLiteral("mpris:length"),
                        qlonglong(player.length * kMicrosecondsPerMillisecond));
    }
    return metadata;
}

QVariantMap AnnouncedPropertiesOf(const PlayerSnapshot& player) {
    return {
        {QStringLiteral("PlaybackStatus"), PlaybackStatusOf(player)},
        {QStringLiteral("LoopStatus"), LoopStatusOf(player.repeatOn)},
        {QStringLiteral("Volume"), player.volume},
        {QStringLiteral("Metadata"), MetadataOf(player)},
        {QStringLiteral("CanPlay"), player.canPlay},
        {QStringLiteral("CanPause"), player.canPlay},
        {QStringLiteral("CanSeek"), player.canSeek},
        {QStringLiteral("CanGoNext"), player.canGoNext},
        {QStringLiteral("CanGoPrevious"), player.canGoPrevious},
    };
}

QVariantMap ChangedProperties(const QVariantMap& before, const QVariantMap& after) {
    QVariantMap changed;
    for (auto it = after.constBegin(); it != after.constEnd(); ++it) {
        if (!before.contains(it.key()) || before.value(it.key()) != it.value()) {
            changed.insert(it.key(), it.value());
        }
    }
    return changed;
}

}  // namespace velmo
