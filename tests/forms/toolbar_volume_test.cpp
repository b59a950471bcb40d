// Volume and mute of the running toolbar, read back from a real pulseaudio's default sink.
#include "platform/wave_out.h"
#include "support/pulse_volumes.h"
#include "support/toolbar_fixture.h"

using namespace velmo;
using velmo::support::AwaitVolumes;
using velmo::support::Stereo;
using velmo::test::ScreenPoint;
using velmo::test::SendMouse;

namespace {

struct PulseToolbar {
    support::PulseServer server;
    test::ToolbarSandbox sandbox;
    std::unique_ptr<TfTbx> form;

    PulseToolbar() {
        const std::string failure = server.Start();
        if (!failure.empty()) {
            qFatal("%s", failure.c_str());
        }
        ::setenv("PULSE_SERVER", server.Address().c_str(), 1);
        form = std::make_unique<TfTbx>(CreateSystemWaveOut());
        form->show();
        form->State().RequestedMode = mmVideo;
        form->State().ActiveMode = mmVideo;
        for (const char* name : {"imgVolume", "lbVolume"}) {
            form->findChild<QWidget*>(QString::fromLatin1(name))->setEnabled(true);
        }
    }
    ~PulseToolbar() { ::unsetenv("PULSE_SERVER"); }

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
};

}  // namespace

class ToolbarVolumeTest : public QObject {
    Q_OBJECT

  private Q_SLOTS:
    void thumbSetsTheSinkVolume();
    void muteSilencesAndUnmuteAppliesTheThumbMovedMeanwhile();
};

void ToolbarVolumeTest::thumbSetsTheSinkVolume() {
    PulseToolbar toolbar;
    const std::pair<int, std::uint32_t> stops[] = {
        {123, 0x28E128DF}, {145, 0x7ED17ECF}, {165, 0xCCF1CCEF}};
    for (const auto& [centre, word] : stops) {
        toolbar.dragTo(centre);
        QCOMPARE(AwaitVolumes(toolbar.server, Stereo(word)), Stereo(word));
    }
}

void ToolbarVolumeTest::muteSilencesAndUnmuteAppliesTheThumbMovedMeanwhile() {
    PulseToolbar toolbar;
    toolbar.dragTo(145);
    QCOMPARE(AwaitVolumes(toolbar.server, Stereo(0x7ED17ECF)), Stereo(0x7ED17ECF));
    toolbar.clickMute();
    QCOMPARE(AwaitVolumes(toolbar.server, Stereo(0)), Stereo(0));
    // Moving while muted moves the thumb only.
    toolbar.dragTo(400);
    QCOMPARE(toolbar.thumb()->x(), 160);
    QTest::qWait(300);
    QCOMPARE(AwaitVolumes(toolbar.server, Stereo(0)), Stereo(0));
    toolbar.clickMute();
    QCOMPARE(AwaitVolumes(toolbar.server, Stereo(0xCCF1CCEF)), Stereo(0xCCF1CCEF));
}

VELMO_TEST_MAIN(ToolbarVolumeTest)
#include "toolbar_volume_test.moc"
