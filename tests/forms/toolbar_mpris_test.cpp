// The toolbar as the desktop's media controls see it on a private session bus: each request
// ends in the command and state of the toolbar control it stands for.
#include <QDBusConnection>
#include <QDBusMessage>
#include <QTimer>

#include "Tbx/desktop/mpris_service.h"
#include "Tbx/slider_math.h"
#include "support/desktop_steps.h"
#include "support/refused_path.h"
#include "support/session_bus.h"

using namespace velmo;
using velmo::test::Outcome;
using velmo::test::Playerctl;
using velmo::test::RunClient;
using velmo::test::SessionBus;
using velmo::test::ShowModeLayout;
using velmo::test::ToolbarUnderTest;

namespace {

bool Published(const ToolbarUnderTest& toolbar) {
    auto* service = toolbar.form->findChild<MprisService*>();
    return service != nullptr && service->Published();
}

QString CallRoot(const QString& method) {
    return RunClient(QStringLiteral("dbus-send"),
                     {QStringLiteral("--session"), QStringLiteral("--print-reply"),
                      QStringLiteral("--dest=org.mpris.MediaPlayer2.velmo"),
                      QStringLiteral("/org/mpris/MediaPlayer2"),
                      QStringLiteral("org.mpris.MediaPlayer2.") + method});
}

// Sets a player property as any desktop client may, with a value playerctl would not send.
QString SetPlayerProperty(const QString& property, const QString& typedValue) {
    return RunClient(
        QStringLiteral("dbus-send"),
        {QStringLiteral("--session"), QStringLiteral("--print-reply"),
         QStringLiteral("--dest=org.mpris.MediaPlayer2.velmo"),
         QStringLiteral("/org/mpris/MediaPlayer2"),
         QStringLiteral("org.freedesktop.DBus.Properties.Set"),
         QStringLiteral("string:org.mpris.MediaPlayer2.Player"),
         QStringLiteral("string:") + property, QStringLiteral("variant:") + typedValue});
}

// Records the player's PropertiesChanged signals, heard on a connection of its own.
class PropertiesWatch : public QObject {
    Q_OBJECT

  public:
    explicit PropertiesWatch(const QString& address)
        : bus_(QDBusConnection::connectToBus(address, QStringLiteral("watch"))) {
        bus_.connect(QString(), QStringLiteral("/org/mpris/MediaPlayer2"),
                     QStringLiteral("org.freedesktop.DBus.Properties"),
                     QStringLiteral("PropertiesChanged"), this,
                     SLOT(changed(QString, QVariantMap, QStringList)));
    }
    ~PropertiesWatch() override { QDBusConnection::disconnectFromBus(QStringLiteral("watch")); }

    QVariantMap last;

  public Q_SLOTS:
    void changed(const QString& interface, const QVariantMap& properties, const QStringList&) {
        if (interface == QStringLiteral("org.mpris.MediaPlayer2.Player")) {
            last.insert(properties);
        }
    }

  private:
    QDBusConnection bus_;
};

}  // namespace

class ToolbarMprisTest : public QObject {
    Q_OBJECT

  private Q_SLOTS:
    // First, while this process has not asked for a session bus yet.
    void withoutABusTheToolbarStartsAsBefore();
    void initBus();
    void playerctlSeesVelmo();
    void transportEndsInTheButtons_data();
    void transportEndsInTheButtons();
    void metadataHoldsTheFileAndTheReportedLength();
    void positionAndSeekDragTheSeekThumb();
    void volumeAndLoopAreTheThumbAndRepeat();
    void volumeZeroMutesAsTheMuteButton();
    void theEndWithoutRepeatIsThePositionTheThumbShows();
    void nonFiniteVolumeIsIgnored_data();
    void nonFiniteVolumeIsIgnored();
    void openUriRoutesAsADrop();
    void openUriOfAPathHoldingASemicolonIsRefused();
    void changesAreAnnounced();
    void nextAndPreviousWalkThePlayQueue();
    // Last: asking the application to quit ends every event loop started after it.
    void quitReleasesTheModule();

  private:
    std::unique_ptr<SessionBus> bus_;
};

void ToolbarMprisTest::withoutABusTheToolbarStartsAsBefore() {
    qunsetenv("DBUS_SESSION_BUS_ADDRESS");
    qunsetenv("XDG_RUNTIME_DIR");
    ToolbarUnderTest toolbar;
    QVERIFY(!Published(toolbar));
    ShowModeLayout(toolbar, mmVideo);
    QTest::keyClick(toolbar.form.get(), Qt::Key_Space);
    QCOMPARE(toolbar.sandbox.slot(), QStringLiteral("Kvo.File.State:Pause;"));
}

void ToolbarMprisTest::initBus() {
    bus_ = std::make_unique<SessionBus>();
    QVERIFY(bus_->running());
}

void ToolbarMprisTest::playerctlSeesVelmo() {
    ToolbarUnderTest toolbar;
    QVERIFY(Published(toolbar));
    QVERIFY(RunClient(QStringLiteral("playerctl"), {QStringLiteral("-l")})
                .split(u'\n')
                .contains(QStringLiteral("velmo")));
    QCOMPARE(Playerctl({QStringLiteral("status")}), QStringLiteral("Stopped"));
    toolbar.form->showMinimized();
    CallRoot(QStringLiteral("Raise"));
    QTRY_VERIFY(!toolbar.form->isMinimized());
    const QString identity = RunClient(
        QStringLiteral("dbus-send"),
        {QStringLiteral("--session"), QStringLiteral("--print-reply"),
         QStringLiteral("--dest=org.mpris.MediaPlayer2.velmo"),
         QStringLiteral("/org/mpris/MediaPlayer2"),
         QStringLiteral("org.freedesktop.DBus.Properties.Get"),
         QStringLiteral("string:org.mpris.MediaPlayer2"), QStringLiteral("string:Identity")});
    QVERIFY2(identity.contains(QStringLiteral("\"Velmo\"")), qPrintable(identity));
}

void ToolbarMprisTest::transportEndsInTheButtons_data() {
    QTest::addColumn<QString>("request");
    QTest::addColumn<int>("playState");
    QTest::addColumn<QString>("button");  // empty: nothing happens
    QTest::addColumn<QString>("status");
    QTest::newRow("play-pause pauses") << "play-pause" << int(psPlaying) << "lbPlay"
                                       << "Paused";
    QTest::newRow("play-pause plays") << "play-pause" << int(psPaused) << "lbPlay"
                                      << "Playing";
    QTest::newRow("pause pauses") << "pause" << int(psPlaying) << "lbPlay"
                                  << "Paused";
    QTest::newRow("pause while paused") << "pause" << int(psPaused) << ""
                                        << "Paused";
    QTest::newRow("play after stop") << "play" << int(psStopped) << "lbPlay"
                                     << "Playing";
    QTest::newRow("play while playing") << "play" << int(psPlaying) << ""
                                        << "Playing";
    QTest::newRow("stop") << "stop" << int(psPlaying) << "lbStop"
                          << "Stopped";
}

void ToolbarMprisTest::transportEndsInTheButtons() {
    QFETCH(QString, request);
    QFETCH(int, playState);
    QFETCH(QString, button);
    QFETCH(QString, status);
    ToolbarUnderTest remote;
    ShowModeLayout(remote, mmVideo);
    remote.state().PlayState = PlayState(playState);
    Playerctl({request});
    QCOMPARE(Playerctl({QStringLiteral("status")}), status);
    ToolbarUnderTest clicked;
    ShowModeLayout(clicked, mmVideo);
    clicked.state().PlayState = PlayState(playState);
    if (!button.isEmpty()) {
        QTest::mouseClick(clicked.label(qPrintable(button)), Qt::LeftButton);
    }
    QCOMPARE(Outcome::Of(remote), Outcome::Of(clicked));
}

void ToolbarMprisTest::metadataHoldsTheFileAndTheReportedLength() {
    ToolbarUnderTest toolbar;
    const QString title = QStringLiteral("xesam:title");
    const QString length = QStringLiteral("mpris:length");
    QCOMPARE(Playerctl({QStringLiteral("metadata"), title}), QString());
    toolbar.form->odOpenCanClose(QStringLiteral("/music/Rock & Roll.mp3"));
    // As if the switch had run (without a module its wait would hold up the bus's answers);
    // clients pass over a player that cannot play.
    toolbar.state().ActiveMode = mmAudio;
    toolbar.label("lbPlay")->setEnabled(true);
    QCOMPARE(Playerctl({QStringLiteral("metadata"), title}), QStringLiteral("Rock & Roll.mp3"));
    QCOMPARE(Playerctl({QStringLiteral("metadata"), QStringLiteral("xesam:url")}),
             QStringLiteral("file:///music/Rock%20&%20Roll.mp3"));
    QCOMPARE(Playerctl({QStringLiteral("metadata"), length}), QString());
    toolbar.form->ReadReg("Tbx.File.Length:7250;");
    QCOMPARE(Playerctl({QStringLiteral("metadata"), length}), QStringLiteral("7250000"));
}

void ToolbarMprisTest::positionAndSeekDragTheSeekThumb() {
    ToolbarUnderTest toolbar;
    ShowModeLayout(toolbar, mmVideo, 60000);
    Playerctl({QStringLiteral("position"), QStringLiteral("30")});
    QCOMPARE(toolbar.image("imgSlider")->x(), 152);
    QCOMPARE(toolbar.sandbox.slot(), QStringLiteral("Kvo.File.Position:30000;"));
    // The client adds the time since it asked while the status is playing.
    QVERIFY(qAbs(Playerctl({QStringLiteral("position")}).toDouble() - 30.0) < 0.5);
    // Ten seconds on: the nearest thumb pixel, and the position that pixel stands for.
    Playerctl({QStringLiteral("position"), QStringLiteral("10+")});
    const int left = 152 + 35;
    QCOMPARE(toolbar.image("imgSlider")->x(), left);
    QCOMPARE(toolbar.sandbox.slot(),
             QStringLiteral("Kvo.File.Position:%1;").arg(SeekPositionFromThumb(left, 60000)));
    QVERIFY(!toolbar.state().SeekDragging);
    // Past the end the interface asks for a next track, which there is not.
    toolbar.sandbox.setSlot(QString());
    Playerctl({QStringLiteral("position"), QStringLiteral("100+")});
    QCOMPARE(toolbar.sandbox.slot(), QString());
    // No seeking where the seek thumb is hidden.
    ShowModeLayout(toolbar, mm3D, 60000);
    Playerctl({QStringLiteral("position"), QStringLiteral("5")});
    QCOMPARE(toolbar.sandbox.slot(), QString());
}

void ToolbarMprisTest::volumeAndLoopAreTheThumbAndRepeat() {
    ToolbarUnderTest toolbar;
    ShowModeLayout(toolbar, mmAudio);
    QVERIFY(qAbs(Playerctl({QStringLiteral("volume")}).toDouble() - 22.0 / 42.0) < 1e-5);
    Playerctl({QStringLiteral("volume"), QStringLiteral("1.0")});
    QCOMPARE(toolbar.image("imgVolume")->x(), 160);
    QCOMPARE(toolbar.volumeWords, std::vector<std::uint32_t>{0xCCF1CCEF});
    QCOMPARE(Playerctl({QStringLiteral("loop")}), QStringLiteral("Track"));
    Playerctl({QStringLiteral("loop"), QStringLiteral("None")});
    QVERIFY(!toolbar.state().RepeatOn);
    QCOMPARE(toolbar.label("lbRepeat")->hint(), QStringLiteral("Включить повторение"));
    Playerctl({QStringLiteral("loop"), QStringLiteral("None")});
    QVERIFY(!toolbar.state().RepeatOn);
    // In 3D the thumb is the camera's zoom, which a desktop volume does not move.
    ShowModeLayout(toolbar, mm3D);
    Playerctl({QStringLiteral("volume"), QStringLiteral("0.0")});
    QCOMPARE(toolbar.image("imgVolume")->x(), 160);
    QCOMPARE(toolbar.sandbox.slot(), QString());
}

void ToolbarMprisTest::volumeZeroMutesAsTheMuteButton() {
    ToolbarUnderTest toolbar;
    ShowModeLayout(toolbar, mmVideo);
    GlyphLabel* mute = toolbar.label("lbVolume");
    Playerctl({QStringLiteral("volume"), QStringLiteral("0.0")});
    QVERIFY(toolbar.state().Muted);
    QCOMPARE(toolbar.volumeWords, std::vector<std::uint32_t>{0});
    QCOMPARE(mute->color(), clRed);
    QCOMPARE(mute->hint(), QStringLiteral("Включить звук"));
    QCOMPARE(toolbar.image("imgVolume")->x(), 140);
    QCOMPARE(Playerctl({QStringLiteral("volume")}).toDouble(), 0.0);
    // Muted already: nothing to undo.
    Playerctl({QStringLiteral("volume"), QStringLiteral("0.0")});
    QVERIFY(toolbar.state().Muted);

    Playerctl({QStringLiteral("volume"), QStringLiteral("1.0")});
    QVERIFY(!toolbar.state().Muted);
    QCOMPARE(mute->color(), clOlive);
    QCOMPARE(mute->hint(), QStringLiteral("Отключить звук"));
    QCOMPARE(toolbar.image("imgVolume")->x(), 160);
    QCOMPARE(toolbar.volumeWords.back(), 0xCCF1CCEFu);
}

void ToolbarMprisTest::theEndWithoutRepeatIsThePositionTheThumbShows() {
    ToolbarUnderTest toolbar;
    ShowModeLayout(toolbar, mmVideo, 60000);
    toolbar.state().RepeatOn = false;
    toolbar.sandbox.setSlot(QStringLiteral("Tbx.File.Position:60000;"));
    toolbar.form->tmControlTimer();
    QVERIFY(qAbs(Playerctl({QStringLiteral("position")}).toDouble() - 60.0) < 0.5);
    toolbar.sandbox.setSlot(QStringLiteral("Tbx.File.State:Stop;"));
    toolbar.form->tmControlTimer();
    QCOMPARE(toolbar.image("imgSlider")->x(), kSeekTrack.min);
    QCOMPARE(Playerctl({QStringLiteral("position")}).toDouble(), 0.0);
}

void ToolbarMprisTest::nonFiniteVolumeIsIgnored_data() {
    QTest::addColumn<QString>("value");
    QTest::newRow("not a number") << QStringLiteral("double:nan");
    QTest::newRow("infinity") << QStringLiteral("double:inf");
    QTest::newRow("minus infinity") << QStringLiteral("double:-inf");
}

void ToolbarMprisTest::nonFiniteVolumeIsIgnored() {
    QFETCH(QString, value);
    ToolbarUnderTest toolbar;
    ShowModeLayout(toolbar, mmAudio);
    const int left = toolbar.image("imgVolume")->x();
    SetPlayerProperty(QStringLiteral("Volume"), value);
    QCOMPARE(toolbar.image("imgVolume")->x(), left);
    QVERIFY(toolbar.volumeWords.empty());
    QVERIFY(qAbs(Playerctl({QStringLiteral("volume")}).toDouble() - 22.0 / 42.0) < 1e-5);
    // A finite volume still moves the thumb afterwards.
    SetPlayerProperty(QStringLiteral("Volume"), QStringLiteral("double:1.0"));
    QCOMPARE(toolbar.image("imgVolume")->x(), 160);
}

void ToolbarMprisTest::openUriRoutesAsADrop() {
    ToolbarUnderTest toolbar;
    // What OpenUri writes and requests is the case here: no tick may run the switch (and fail to
    // start a module in the sandbox) while playerctl waits, as one can in a slow build.
    toolbar.form->findChild<QTimer*>(QStringLiteral("tmControl"))->stop();
    test::ErrorLog errors;
    const QString path = toolbar.sandbox.workFolder() + QStringLiteral("/clip.wmv");
    QFile(path).open(QIODevice::WriteOnly);
    Playerctl({QStringLiteral("open"), QStringLiteral("https://example.org/clip.avi")});
    const QString gone = toolbar.sandbox.workFolder() + QStringLiteral("/gone.avi");
    Playerctl({QStringLiteral("open"), QUrl::fromLocalFile(gone).toString()});
    QCOMPARE(toolbar.sandbox.slot(), QString());
    QCOMPARE(toolbar.state().RequestedMode, mmNone);
    // A file that is not there is told, as the open dialog tells it.
    QTRY_COMPARE(errors.texts.size(), 1);
    QVERIFY2(errors.texts.front().contains(gone) &&
                 errors.texts.front().contains(QStringLiteral("не найден")),
             qPrintable(errors.texts.front()));
    Playerctl({QStringLiteral("open"), QUrl::fromLocalFile(path).toString()});
    QCOMPARE(toolbar.sandbox.slot(), QStringLiteral("Kvo.File.Open:%1;").arg(path));
    QCOMPARE(toolbar.state().RequestedMode, mmVideo);
}

void ToolbarMprisTest::openUriOfAPathHoldingASemicolonIsRefused() {
    ToolbarUnderTest toolbar;
    test::ErrorLog errors;
    const QString path = test::MakeSemicolonFile(toolbar);
    Playerctl({QStringLiteral("open"), QUrl::fromLocalFile(path).toString()});
    test::VerifyRefused(toolbar, errors, path);
}

void ToolbarMprisTest::changesAreAnnounced() {
    PropertiesWatch watch(bus_->address());
    ToolbarUnderTest toolbar;
    ShowModeLayout(toolbar, mmVideo);
    QTRY_COMPARE(watch.last.value(QStringLiteral("PlaybackStatus")).toString(),
                 QStringLiteral("Playing"));
    QTRY_VERIFY(watch.last.value(QStringLiteral("CanSeek")).toBool());
    QTest::mouseClick(toolbar.label("lbStop"), Qt::LeftButton);
    QTRY_COMPARE(watch.last.value(QStringLiteral("PlaybackStatus")).toString(),
                 QStringLiteral("Stopped"));
    QTest::mouseClick(toolbar.label("lbRepeat"), Qt::LeftButton);
    QTRY_COMPARE(watch.last.value(QStringLiteral("LoopStatus")).toString(), QStringLiteral("None"));
}

void ToolbarMprisTest::nextAndPreviousWalkThePlayQueue() {
    PropertiesWatch watch(bus_->address());
    ToolbarUnderTest toolbar;
    const QString first = QStringLiteral("/music/1.ogg");
    const QString second = QStringLiteral("/music/2.ogg");
    toolbar.form->OpenFiles({first, second});
    // As if the switch had run: its wait would hold up the bus's answers.
    toolbar.state().ActiveMode = mmAudio;
    toolbar.label("lbPlay")->setEnabled(true);
    QTRY_VERIFY(watch.last.value(QStringLiteral("CanGoNext")).toBool());
    QVERIFY(!watch.last.value(QStringLiteral("CanGoPrevious")).toBool());
    Playerctl({QStringLiteral("next")});
    QCOMPARE(toolbar.sandbox.slot(), QStringLiteral("Kvo.File.Open:%1;").arg(second));
    QCOMPARE(Playerctl({QStringLiteral("metadata"), QStringLiteral("xesam:title")}),
             QStringLiteral("2.ogg"));
    QTRY_VERIFY(!watch.last.value(QStringLiteral("CanGoNext")).toBool());
    QTRY_VERIFY(watch.last.value(QStringLiteral("CanGoPrevious")).toBool());
    // At the last file next does nothing; previous goes back.
    toolbar.sandbox.setSlot(QString());
    Playerctl({QStringLiteral("next")});
    QCOMPARE(toolbar.sandbox.slot(), QString());
    Playerctl({QStringLiteral("previous")});
    QCOMPARE(toolbar.sandbox.slot(), QStringLiteral("Kvo.File.Open:%1;").arg(first));
    // A seek past the end asks for the next file, as the interface has it.
    toolbar.form->ReadReg("Tbx.File.Length:5000;");
    toolbar.image("imgSlider")->setEnabled(true);
    toolbar.image("imgSlider")->show();
    Playerctl({QStringLiteral("position"), QStringLiteral("60+")});
    QCOMPARE(toolbar.sandbox.slot(), QStringLiteral("Kvo.File.Open:%1;").arg(second));
}

void ToolbarMprisTest::quitReleasesTheModule() {
    ToolbarUnderTest toolbar;
    ShowModeLayout(toolbar, mm3D);
    CallRoot(QStringLiteral("Quit"));
    QCOMPARE(toolbar.sandbox.slot(), QStringLiteral("Zyn.Window.Free:"));
}

VELMO_TEST_MAIN(ToolbarMprisTest)
#include "toolbar_mpris_test.moc"
