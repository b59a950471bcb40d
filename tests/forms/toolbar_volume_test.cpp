// Volume and mute of the running toolbar, read back from the streams of a real pulseaudio: a
// module's stream follows them, another program's keeps its volume, and the server is not
// reached before the first volume action.
#include "Tbx/slider_math.h"
#include "platform/wave_out.h"
#include "support/pulse_streams.h"
#include "support/socket_watch.h"
#include "support/toolbar_fixture.h"
#include "support/wired_toolbar.h"

using namespace velmo;
using namespace std::chrono_literals;
using velmo::support::AwaitStreamVolumes;
using velmo::support::ReadStreamVolumes;
using velmo::support::Stereo;
using velmo::support::Volumes;
using velmo::test::ScreenPoint;
using velmo::test::SendMouse;

namespace {

// The toolbar with the platform's wave-out, reaching the sound server at address.
struct VolumeToolbar {
    test::ToolbarSandbox sandbox;
    std::unique_ptr<TfTbx> form;

    explicit VolumeToolbar(const std::string& address) {
        ::setenv("PULSE_SERVER", address.c_str(), 1);
        form = std::make_unique<test::WiredToolbar>(CreateSystemWaveOut());
        form->show();
        form->State().RequestedMode = mmVideo;
        form->State().ActiveMode = mmVideo;
        for (const char* name : {"imgVolume", "lbVolume"}) {
            form->findChild<QWidget*>(QString::fromLatin1(name))->setEnabled(true);
        }
    }
    ~VolumeToolbar() { ::unsetenv("PULSE_SERVER"); }
    VolumeToolbar(const VolumeToolbar&) = delete;
    VolumeToolbar& operator=(const VolumeToolbar&) = delete;

    SkinImage* thumb() const { return form->findChild<SkinImage*>(QStringLiteral("imgVolume")); }

    // Holds the volume thumb and drags its centre to window column x.
    void dragTo(int x) {
        const QPoint from = ScreenPoint(form.get(), thumb()->x() + 5, 160);
        const QPoint to = ScreenPoint(form.get(), x, 160);
        SendMouse(thumb(), QEvent::MouseButtonPress, Qt::LeftButton, Qt::LeftButton, from);
        SendMouse(thumb(), QEvent::MouseMove, Qt::NoButton, Qt::LeftButton, to);
        SendMouse(thumb(), QEvent::MouseButtonRelease, Qt::LeftButton, Qt::NoButton, to);
    }
    void clickMute() {
        QTest::mouseClick(form->findChild<QWidget*>(QStringLiteral("lbVolume")), Qt::LeftButton);
    }
    // A module's report, taken on the next tick.
    void report(const char* message) {
        sandbox.setSlot(QString::fromLatin1(message));
        form->tmControlTimer();
    }
};

// A private server with a module's stream playing in it, and the toolbar reaching it.
struct PulseToolbar {
    support::PulseServer server;
    support::PlayedStreams streams{server};
    std::unique_ptr<VolumeToolbar> toolbar;

    explicit PulseToolbar(const support::StreamShape& oursShape = {}) {
        const std::string failure = server.Start();
        if (!failure.empty()) {
            qFatal("%s", failure.c_str());
        }
        toolbar = std::make_unique<VolumeToolbar>(server.Address());
        if (!streams.StartModuleStream("ours", oursShape) || !streams.StartOtherStream("theirs")) {
            qFatal("the test streams did not start:\n%s", server.Log().c_str());
        }
    }

    Volumes ours(const Volumes& expected) const {
        return AwaitStreamVolumes(server, "ours", expected);
    }
    Volumes theirs() const { return ReadStreamVolumes(server, "theirs"); }
};

const Volumes kUntouched = {{"front-left", 20000}, {"front-right", 20000}};

// A stream as a player makes it: at whatever volume the server gives a new one.
support::StreamShape AtServersVolume() {
    support::StreamShape shape;
    shape.volume.reset();
    return shape;
}

}  // namespace

class ToolbarVolumeTest : public QObject {
    Q_OBJECT

  private Q_SLOTS:
    void thumbSetsTheModulesStreamOnly();
    void muteSilencesAndUnmuteAppliesTheThumbMovedMeanwhile();
    void aModuleStreamStartedLaterGetsTheVolume();
    void theFirstLengthGivesTheStreamTheThumbsWord_data();
    void theFirstLengthGivesTheStreamTheThumbsWord();
    void theServerIsReachedOnlyByAVolumeAction();
    void theServerIsReachedByTheFirstLength();
};

void ToolbarVolumeTest::thumbSetsTheModulesStreamOnly() {
    PulseToolbar pulse;
    const std::pair<int, std::uint32_t> stops[] = {
        {123, 0x28E128DF}, {145, 0x7ED17ECF}, {165, 0xCCF1CCEF}};
    for (const auto& [centre, word] : stops) {
        pulse.toolbar->dragTo(centre);
        QCOMPARE(pulse.ours(Stereo(word)), Stereo(word));
        QCOMPARE(pulse.theirs(), kUntouched);
    }
}

void ToolbarVolumeTest::muteSilencesAndUnmuteAppliesTheThumbMovedMeanwhile() {
    PulseToolbar pulse;
    pulse.toolbar->dragTo(145);
    QCOMPARE(pulse.ours(Stereo(0x7ED17ECF)), Stereo(0x7ED17ECF));
    pulse.toolbar->clickMute();
    QCOMPARE(pulse.ours(Stereo(0)), Stereo(0));
    QCOMPARE(pulse.theirs(), kUntouched);
    // Moving while muted moves the thumb only.
    pulse.toolbar->dragTo(400);
    QCOMPARE(pulse.toolbar->thumb()->x(), 160);
    QTest::qWait(300);
    QCOMPARE(pulse.ours(Stereo(0)), Stereo(0));
    pulse.toolbar->clickMute();
    QCOMPARE(pulse.ours(Stereo(0xCCF1CCEF)), Stereo(0xCCF1CCEF));
    QCOMPARE(pulse.theirs(), kUntouched);
}

// A module started after the volume was set, as at the next file opened, plays at that volume.
void ToolbarVolumeTest::aModuleStreamStartedLaterGetsTheVolume() {
    PulseToolbar pulse;
    pulse.toolbar->dragTo(123);
    QCOMPARE(pulse.ours(Stereo(0x28E128DF)), Stereo(0x28E128DF));
    pulse.toolbar->clickMute();
    QCOMPARE(pulse.ours(Stereo(0)), Stereo(0));
    QVERIFY(pulse.streams.StartModuleStream("next"));
    QCOMPARE(AwaitStreamVolumes(pulse.server, "next", Stereo(0)), Stereo(0));
    pulse.toolbar->clickMute();
    QCOMPARE(AwaitStreamVolumes(pulse.server, "next", Stereo(0x28E128DF)), Stereo(0x28E128DF));
    QCOMPARE(pulse.theirs(), kUntouched);
}

// A player's new stream starts at the server's full volume: the first length the module reports
// brings it to what the thumb shows, silence while muted, and the first step up makes it louder.
void ToolbarVolumeTest::theFirstLengthGivesTheStreamTheThumbsWord_data() {
    QTest::addColumn<bool>("muted");
    QTest::newRow("sound on") << false;
    QTest::newRow("muted before") << true;
}

void ToolbarVolumeTest::theFirstLengthGivesTheStreamTheThumbsWord() {
    QFETCH(bool, muted);
    PulseToolbar pulse(AtServersVolume());
    // Muting before any sound is also a volume action; the state is what counts here.
    pulse.toolbar->form->State().Muted = muted;
    pulse.toolbar->report("Tbx.File.Length:5400;");
    const std::uint32_t shown = muted ? 0 : WaveVolumeFromThumb(140);
    QCOMPARE(pulse.ours(Stereo(shown)), Stereo(shown));
    QCOMPARE(pulse.theirs(), kUntouched);
    if (muted) {
        QVERIFY(pulse.streams.StartModuleStream("next", AtServersVolume()));
        QCOMPARE(AwaitStreamVolumes(pulse.server, "next", Stereo(0)), Stereo(0));
        return;
    }
    QTest::keyClick(pulse.toolbar->form.get(), Qt::Key_Up);
    const std::uint32_t louder = WaveVolumeFromThumb(144);
    QVERIFY((louder & 0xFFFF) > (shown & 0xFFFF));
    QCOMPARE(pulse.ours(Stereo(louder)), Stereo(louder));
}

// Where no server answers, start-up and idle ticks make no try; each volume action makes one.
void ToolbarVolumeTest::theServerIsReachedOnlyByAVolumeAction() {
    support::SocketWatch watch;
    QVERIFY(watch.Listening());
    VolumeToolbar toolbar(watch.Address());
    QTest::qWait(1000);
    QCOMPARE(watch.Connections(0ms), 0);
    toolbar.dragTo(145);
    QCOMPARE(watch.Connections(2000ms), 1);
    QTest::qWait(1500);
    QCOMPARE(watch.Connections(0ms), 0);
    toolbar.clickMute();
    QCOMPARE(watch.Connections(2000ms), 1);
}

// The first length of a media file reaches the server once; later ones, and a model's, do not.
void ToolbarVolumeTest::theServerIsReachedByTheFirstLength() {
    support::SocketWatch watch;
    QVERIFY(watch.Listening());
    VolumeToolbar toolbar(watch.Address());
    auto enter = [&](ModuleMode mode) {
        toolbar.form->State().RequestedMode = mode;
        toolbar.form->State().ActiveMode = mode;
    };
    enter(mm3D);
    toolbar.report("Tbx.File.Length:0;");
    QCOMPARE(watch.Connections(1000ms), 0);
    enter(mmAudio);
    toolbar.report("Tbx.File.Length:5400;");
    QCOMPARE(watch.Connections(2000ms), 1);
    toolbar.report("Tbx.File.Length:7000;");
    QCOMPARE(watch.Connections(1500ms), 0);
}

VELMO_TEST_MAIN(ToolbarVolumeTest)
#include "toolbar_volume_test.moc"
