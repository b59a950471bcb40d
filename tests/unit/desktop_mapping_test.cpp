// The tables behind keys, the wheel and the media-player interface: which key does what, which
// wheel area moves which thumb, and the toolbar's state in MPRIS terms.
#include <gtest/gtest.h>

#include <QDBusObjectPath>

#include "Tbx/desktop/input_map.h"
#include "Tbx/desktop/mpris_properties.h"

namespace velmo {
namespace {

TEST(KeyTable, KeysAndTheirModifiers) {
    struct {
        int key;
        Qt::KeyboardModifiers modifiers;
        KeyCommand command;
    } const cases[] = {
        {Qt::Key_Space, {}, KeyCommand::kPlayPause},
        {Qt::Key_O, {}, KeyCommand::kOpen},
        {Qt::Key_O, Qt::ControlModifier, KeyCommand::kOpen},
        {Qt::Key_Q, Qt::ControlModifier, KeyCommand::kExit},
        {Qt::Key_Q, {}, KeyCommand::kNone},
        {Qt::Key_M, {}, KeyCommand::kMute},
        {Qt::Key_M, Qt::ControlModifier, KeyCommand::kMinimize},
        {Qt::Key_S, Qt::ShiftModifier, KeyCommand::kNone},
        {Qt::Key_Enter, Qt::KeypadModifier, KeyCommand::kActivateFocused},
        {Qt::Key_1, Qt::KeypadModifier, KeyCommand::kVisual},
        {Qt::Key_Right, Qt::AltModifier, KeyCommand::kNone},
        {Qt::Key_N, {}, KeyCommand::kNextFile},
        {Qt::Key_P, {}, KeyCommand::kPreviousFile},
        {Qt::Key_N, Qt::ControlModifier, KeyCommand::kNone},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(KeyCommandFor(c.key, c.modifiers), c.command) << c.key;
    }
    EXPECT_STREQ(ButtonFor(KeyCommand::kMute), "lbVolume");
    EXPECT_STREQ(ButtonFor(KeyCommand::kEffects), "lbFX");
    EXPECT_EQ(ButtonFor(KeyCommand::kSeekBack), nullptr);
    // The queue's steps open files: while a switch waits they pass only where the open does.
    EXPECT_EQ(ButtonFor(KeyCommand::kNextFile), nullptr);
    EXPECT_STREQ(ButtonHeldWith(KeyCommand::kNextFile), "lbOpen");
    EXPECT_STREQ(ButtonHeldWith(KeyCommand::kPreviousFile), "lbOpen");
    EXPECT_STREQ(ButtonHeldWith(KeyCommand::kStop), "lbStop");
    EXPECT_EQ(ButtonHeldWith(KeyCommand::kSeekBack), nullptr);
}

TEST(WheelAreas, WedgeThumbAndSeekTrack) {
    EXPECT_EQ(WheelAreaAt({117, 169}), WheelArea::kVolume);  // the wedge's low end
    EXPECT_EQ(WheelAreaAt({169, 150}), WheelArea::kVolume);  // the thumb at its right end
    EXPECT_EQ(WheelAreaAt({171, 160}), WheelArea::kNone);
    EXPECT_EQ(WheelAreaAt({46, 78}), WheelArea::kSeek);
    EXPECT_EQ(WheelAreaAt({286, 92}), WheelArea::kSeek);
    EXPECT_EQ(WheelAreaAt({200, 93}), WheelArea::kNone);
    EXPECT_EQ(WheelAreaAt({70, 136}), WheelArea::kNone);  // the play button
    NotchCounter notches;
    EXPECT_EQ(notches.WholeNotches(40), 0);
    EXPECT_EQ(notches.WholeNotches(80), 1);
    EXPECT_EQ(notches.WholeNotches(-360), -3);
    EXPECT_EQ(notches.WholeNotches(250), 2);
    EXPECT_EQ(notches.WholeNotches(-10), 0);
}

TEST(MprisProperties, StatusLoopAndMetadata) {
    PlayerSnapshot player;
    EXPECT_EQ(PlaybackStatusOf(player), QStringLiteral("Stopped"));  // playing, but no file yet
    EXPECT_TRUE(MetadataOf(player).isEmpty());
    EXPECT_EQ(TrackIdOf(player), QStringLiteral("/org/mpris/MediaPlayer2/TrackList/NoTrack"));
    player.hasFile = true;
    player.filePath = QStringLiteral("/media/a b/Clip.AVI");
    const std::pair<PlayState, const char*> statuses[] = {
        {psPlaying, "Playing"}, {psPaused, "Paused"}, {psStopped, "Stopped"}};
    for (const auto& [state, status] : statuses) {
        player.playState = state;
        EXPECT_EQ(PlaybackStatusOf(player), QString::fromLatin1(status));
    }
    QVariantMap metadata = MetadataOf(player);
    EXPECT_EQ(metadata.value(QStringLiteral("xesam:title")).toString(), QStringLiteral("Clip.AVI"));
    EXPECT_EQ(metadata.value(QStringLiteral("xesam:url")).toString(),
              QStringLiteral("file:///media/a%20b/Clip.AVI"));
    EXPECT_FALSE(metadata.contains(QStringLiteral("mpris:length")));
    const QString track =
        metadata.value(QStringLiteral("mpris:trackid")).value<QDBusObjectPath>().path();
    EXPECT_TRUE(track.startsWith(QStringLiteral("/org/velmo/track/t")));
    player.length = 5400;
    EXPECT_EQ(MetadataOf(player).value(QStringLiteral("mpris:length")).toLongLong(), 5400000);
    player.filePath = QStringLiteral("/media/other.avi");
    EXPECT_NE(TrackIdOf(player), track);

    EXPECT_EQ(LoopStatusOf(true), QStringLiteral("Track"));
    EXPECT_EQ(LoopStatusOf(false), QStringLiteral("None"));
    EXPECT_TRUE(RepeatFromLoopStatus(QStringLiteral("Playlist")));
    EXPECT_FALSE(RepeatFromLoopStatus(QStringLiteral("None")));
}

TEST(MprisProperties, OnlyChangesAreAnnounced) {
    PlayerSnapshot player;
    const QVariantMap before = AnnouncedPropertiesOf(player);
    EXPECT_TRUE(ChangedProperties(before, before).isEmpty());
    player.repeatOn = true;
    player.canSeek = true;
    const QVariantMap changed = ChangedProperties(before, AnnouncedPropertiesOf(player));
    EXPECT_EQ(changed.keys(),
              (QStringList{QStringLiteral("CanSeek"), QStringLiteral("LoopStatus")}));
    EXPECT_EQ(ChangedProperties({}, before).size(), before.size());
}

}  // namespace
}  // namespace velmo
