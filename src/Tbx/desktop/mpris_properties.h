// The toolbar's state in the terms of the desktop's media-player interface (MPRIS 2):
// plain values in, D-Bus property values out.
#pragma once

#include <QString>
#include <QVariantMap>
#include <cstdint>

#include "Tbx/state/toolbar_state.h"

namespace velmo {

struct PlayerSnapshot {
    bool hasFile = false;  // a file has been routed to a module
    velmo::PlayState playState = psPlaying;
    bool repeatOn = false;
    double volume = 0;  // the volume thumb's place on its track, 0 to 1
    QString filePath;
    std::int64_t length = 0;  // milliseconds
    std::int64_t position = 0;
    bool canPlay = false;
    bool canSeek = false;
    bool canGoNext = false;  // the play queue has a file after the current one
    bool canGoPrevious = false;
};

inline constexpr std::int64_t kMicrosecondsPerMillisecond = 1000;

// "Playing", "Paused" or "Stopped"; stopped while no file is open.
QString PlaybackStatusOf(const PlayerSnapshot& player);

// "Track" while repeat is on, else "None"; and the repeat flag a loop status asks for.
QString LoopStatusOf(bool repeatOn);
bool RepeatFromLoopStatus(const QString& loopStatus);

// The track's object path, one per file path; the interface's "no track" path without a file.
QString TrackIdOf(const PlayerSnapshot& player);

// mpris:trackid, xesam:title (the file name), xesam:url and mpris:length (microseconds, once
// the module has reported a length); empty without a file.
QVariantMap MetadataOf(const PlayerSnapshot& player);

// Every player property whose changes are announced, by its D-Bus name.
QVariantMap AnnouncedPropertiesOf(const PlayerSnapshot& player);

// The entries of after that differ from before or are new.
QVariantMap ChangedProperties(const QVariantMap& before, const QVariantMap& after);

}  // namespace velmo
