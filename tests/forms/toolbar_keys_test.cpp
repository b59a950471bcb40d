// The toolbar's keys and mouse wheel: each ends in the same command and state as the mouse
// action it stands for, and does nothing where that control is disabled or hidden.
#include "Tbx/widgets/tool_window.h"
#include "support/desktop_steps.h"

using namespace velmo;
using velmo::test::ClickButton;
using velmo::test::Outcome;
using velmo::test::ScreenPoint;
using velmo::test::SendMouse;
using velmo::test::ShowModeLayout;
using velmo::test::ToolbarUnderTest;
using velmo::test::TurnWheel;

Q_DECLARE_METATYPE(Qt::KeyboardModifiers)

namespace {

void PressKey(ToolbarUnderTest& toolbar, int key, Qt::KeyboardModifiers modifiers = {}) {
    QTest::keyClick(toolbar.form.get(), Qt::Key(key), modifiers);
}

// Presses the thumb, drags its centre to window column x, and releases it there.
void DragThumbTo(ToolbarUnderTest& toolbar, const char* name, int x) {
    SkinImage* thumb = toolbar.image(name);
    QWidget* window = toolbar.form.get();
    const QPoint start = ScreenPoint(window, thumb->x() + thumb->width() / 2, thumb->y() + 5);
    const QPoint end = ScreenPoint(window, x, thumb->y() + 5);
    SendMouse(thumb, QEvent::MouseButtonPress, Qt::LeftButton, Qt::LeftButton, start);
    SendMouse(thumb, QEvent::MouseMove, Qt::NoButton, Qt::LeftButton, end);
    SendMouse(thumb, QEvent::MouseButtonRelease, Qt::LeftButton, Qt::NoButton, end);
}

// Window points over the volume wedge and over the seek track, away from the thumbs.
constexpr QPoint kOverWedge(125, 165);
constexpr QPoint kOverSeekTrack(200, 84);

}  // namespace

class ToolbarKeysTest : public QObject {
    Q_OBJECT

  private Q_SLOTS:
    void keyDoesWhatTheClickDoes_data();
    void keyDoesWhatTheClickDoes();
    void toggleKeyShowsTheGlyphAsAClickAndLeave_data();
    void toggleKeyShowsTheGlyphAsAClickAndLeave();
    void thumbKeysDragLikeTheMouse_data();
    void thumbKeysDragLikeTheMouse();
    void keyOfAnUnavailableControlDoesNothing_data();
    void keyOfAnUnavailableControlDoesNothing();
    void numberKeysShowTheSceneWindowsInThreeDee();
    void seekKeyPullsAThumbPastTheEndBackFirst();
    void wheelStepsTheThumbs_data();
    void wheelStepsTheThumbs();
    void wheelAddsUpFineTurnsToNotches();
    void wheelElsewhereOrOverAnUnavailableThumbDoesNothing();
    void tabRingsTheButtonsAndEnterClicksTheFocusedOne();
    // Last: asking the application to quit ends every event loop started after it.
    void controlQExitsAsTheExitButton();
};

void ToolbarKeysTest::keyDoesWhatTheClickDoes_data() {
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("playState");
    QTest::addColumn<int>("key");
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    QTest::addColumn<QString>("button");
    const Qt::KeyboardModifiers plain;
    QTest::newRow("space pauses") << int(mmVideo) << int(psPlaying) << int(Qt::Key_Space) << plain
                                  << "lbPlay";
    QTest::newRow("space plays") << int(mmAudio) << int(psPaused) << int(Qt::Key_Space) << plain
                                 << "lbPlay";
    QTest::newRow("space plays after stop")
        << int(mm3D) << int(psStopped) << int(Qt::Key_Space) << plain << "lbPlay";
    QTest::newRow("S stops") << int(mmVideo) << int(psPlaying) << int(Qt::Key_S) << plain
                             << "lbStop";
    QTest::newRow("S stops the 3D module")
        << int(mm3D) << int(psPaused) << int(Qt::Key_S) << plain << "lbStop";
    QTest::newRow("R toggles repeat")
        << int(mmVideo) << int(psPlaying) << int(Qt::Key_R) << plain << "lbRepeat";
    QTest::newRow("M mutes") << int(mmAudio) << int(psPlaying) << int(Qt::Key_M) << plain
                             << "lbVolume";
}

void ToolbarKeysTest::keyDoesWhatTheClickDoes() {
    QFETCH(int, mode);
    QFETCH(int, playState);
    QFETCH(int, key);
    QFETCH(Qt::KeyboardModifiers, modifiers);
    QFETCH(QString, button);
    auto act = [&](bool byKey) {
        ToolbarUnderTest toolbar;
        ShowModeLayout(toolbar, ModuleMode(mode));
        toolbar.state().PlayState = PlayState(playState);
        const Outcome before = Outcome::Of(toolbar);
        if (byKey) {
            PressKey(toolbar, key, modifiers);
        } else {
            ClickButton(toolbar, qPrintable(button));
        }
        const Outcome after = Outcome::Of(toolbar);
        // A second press undoes toggles and repeats commands as a second click does.
        if (byKey) {
            PressKey(toolbar, key, modifiers);
        } else {
            ClickButton(toolbar, qPrintable(button));
        }
        return std::tuple{before, after, Outcome::Of(toolbar)};
    };
    const auto [keyBefore, keyOnce, keyTwice] = act(true);
    const auto [clickBefore, clickOnce, clickTwice] = act(false);
    QVERIFY(keyOnce != keyBefore);
    QCOMPARE(keyOnce, clickOnce);
    QCOMPARE(keyTwice, clickTwice);
}

void ToolbarKeysTest::toggleKeyShowsTheGlyphAsAClickAndLeave_data() {
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("button");
    QTest::addColumn<quint32>("enterColor");
    QTest::newRow("M mutes") << int(Qt::Key_M) << "lbVolume" << quint32(clRed);
    QTest::newRow("R turns repeat off") << int(Qt::Key_R) << "lbRepeat" << quint32(clLime);
}

void ToolbarKeysTest::toggleKeyShowsTheGlyphAsAClickAndLeave() {
    QFETCH(int, key);
    QFETCH(QString, button);
    QFETCH(quint32, enterColor);
    // The glyph and hint after each of two toggles.
    auto looks = [&](bool byKey) {
        ToolbarUnderTest toolbar;
        ShowModeLayout(toolbar, mmAudio);
        GlyphLabel* glyph = toolbar.label(qPrintable(button));
        QList<std::pair<ColorValue, QString>> seen;
        for (int round = 0; round < 2; ++round) {
            if (byKey) {
                PressKey(toolbar, key);
            } else {
                test::SendEnter(glyph);
                ClickButton(toolbar, qPrintable(button));
                // Under the mouse the click leaves the glyph lit; the leave shows the new state.
                [&] { QCOMPARE(glyph->color(), ColorValue(enterColor)); }();
                test::SendLeave(glyph);
            }
            seen.append({glyph->color(), glyph->hint()});
        }
        return seen;
    };
    const auto byKey = looks(true);
    QCOMPARE(byKey, looks(false));
    QVERIFY(byKey.front().first != byKey.back().first);
}

void ToolbarKeysTest::thumbKeysDragLikeTheMouse_data() {
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("thumb");
    QTest::addColumn<int>("centre");  // where the mouse drags the thumb's centre to
    QTest::addColumn<QString>("written");
    // The seek thumb steps 10.6 pixels (5 % of 212), rounded: 46 -> 57, 5 % of 5400 is 270.
    QTest::newRow("right seeks 5 % on")
        << int(mmVideo) << int(Qt::Key_Right) << "imgSlider" << 57 + 14 << "Kvo.File.Position:280;";
    QTest::newRow("left at the start stays")
        << int(mmAudio) << int(Qt::Key_Left) << "imgSlider" << 46 + 14 << "Kvo.File.Position:0;";
    QTest::newRow("up raises the volume")
        << int(mmVideo) << int(Qt::Key_Up) << "imgVolume" << 144 + 5 << "";
    QTest::newRow("down lowers the volume")
        << int(mmAudio) << int(Qt::Key_Down) << "imgVolume" << 136 + 5 << "";
    QTest::newRow("up zooms in 3D")
        << int(mm3D) << int(Qt::Key_Up) << "imgVolume" << 144 + 5 << "Zyn.Camera.FOV:-816;";
}

void ToolbarKeysTest::thumbKeysDragLikeTheMouse() {
    QFETCH(int, mode);
    QFETCH(int, key);
    QFETCH(QString, thumb);
    QFETCH(int, centre);
    QFETCH(QString, written);
    ToolbarUnderTest byKey;
    ShowModeLayout(byKey, ModuleMode(mode));
    PressKey(byKey, key);
    ToolbarUnderTest byMouse;
    ShowModeLayout(byMouse, ModuleMode(mode));
    DragThumbTo(byMouse, qPrintable(thumb), centre);
    QCOMPARE(byKey.sandbox.slot(), written);
    QCOMPARE(Outcome::Of(byKey), Outcome::Of(byMouse));
    QVERIFY(!byKey.state().SeekDragging);
    QVERIFY(!byKey.state().VolumeDragging);
}

void ToolbarKeysTest::keyOfAnUnavailableControlDoesNothing_data() {
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("key");
    // Before any file the transport, the seek thumb and the volume thumb are disabled.
    for (int key : {Qt::Key_Space, Qt::Key_S, Qt::Key_R, Qt::Key_M, Qt::Key_Left, Qt::Key_Right,
                    Qt::Key_Up, Qt::Key_Down, Qt::Key_1, Qt::Key_4}) {
        QTest::addRow("before any file, key 0x%x", key) << int(mmNone) << key;
    }
    // In 3D mode the mute button and the seek thumb are hidden and repeat is disabled.
    for (int key : {Qt::Key_M, Qt::Key_R, Qt::Key_Left, Qt::Key_Right}) {
        QTest::addRow("3D, key 0x%x", key) << int(mm3D) << key;
    }
    // The scene windows' keys belong to 3D mode.
    QTest::newRow("video, key 2") << int(mmVideo) << int(Qt::Key_2);
}

void ToolbarKeysTest::keyOfAnUnavailableControlDoesNothing() {
    QFETCH(int, mode);
    QFETCH(int, key);
    ToolbarUnderTest toolbar;
    if (mode != mmNone) {
        ShowModeLayout(toolbar, ModuleMode(mode));
    }
    toolbar.sandbox.setSlot(QStringLiteral("Kvo.File.Position:7;"));
    const Outcome before = Outcome::Of(toolbar);
    PressKey(toolbar, key);
    QCOMPARE(Outcome::Of(toolbar), before);
}

void ToolbarKeysTest::numberKeysShowTheSceneWindowsInThreeDee() {
    ToolbarUnderTest toolbar;
    ShowModeLayout(toolbar, mm3D);
    ToolWindow visual(QStringLiteral("v"), QSize(184, 195), toolbar.form.get());
    ToolWindow texture(QStringLiteral("t"), QSize(344, 130), toolbar.form.get());
    ToolWindow fx(QStringLiteral("f"), QSize(179, 154), toolbar.form.get());
    ToolWindow env(QStringLiteral("e"), QSize(201, 158), toolbar.form.get());
    toolbar.form->SetToolWindows({&visual, &texture, &fx, &env});
    const std::pair<int, ToolWindow*> keys[] = {
        {Qt::Key_1, &visual}, {Qt::Key_2, &texture}, {Qt::Key_3, &fx}, {Qt::Key_4, &env}};
    for (const auto& [key, window] : keys) {
        QVERIFY(!window->isVisible());
        PressKey(toolbar, key);
        QVERIFY(window->isVisible());
    }
    QCOMPARE(toolbar.sandbox.slot(), QString());
}

void ToolbarKeysTest::seekKeyPullsAThumbPastTheEndBackFirst() {
    ToolbarUnderTest toolbar;
    ShowModeLayout(toolbar, mmVideo, 1000);
    // A report of a position past the length puts the thumb beyond the track.
    toolbar.form->ReadReg("Tbx.File.Position:1500;");
    QCOMPARE(toolbar.image("imgSlider")->x(), 364);
    PressKey(toolbar, Qt::Key_Left);
    QCOMPARE(toolbar.image("imgSlider")->x(), 247);
    QCOMPARE(toolbar.sandbox.slot(), QStringLiteral("Kvo.File.Position:948;"));
}

void ToolbarKeysTest::wheelStepsTheThumbs_data() {
    QTest::addColumn<int>("mode");
    QTest::addColumn<QPoint>("at");
    QTest::addColumn<int>("delta");
    QTest::addColumn<QString>("thumb");
    QTest::addColumn<int>("centre");
    QTest::addColumn<QString>("written");
    QTest::newRow("notch up over the wedge")
        << int(mmVideo) << kOverWedge << 120 << "imgVolume" << 144 + 5 << "";
    QTest::newRow("two notches down over the wedge")
        << int(mmAudio) << kOverWedge << -240 << "imgVolume" << 132 + 5 << "";
    QTest::newRow("notch over the thumb itself")
        << int(mmVideo) << QPoint(145, 160) << 120 << "imgVolume" << 144 + 5 << "";
    QTest::newRow("notch over the wedge zooms in 3D")
        << int(mm3D) << kOverWedge << 120 << "imgVolume" << 144 + 5 << "Zyn.Camera.FOV:-816;";
    QTest::newRow("notch over the seek track")
        << int(mmVideo) << kOverSeekTrack << 120 << "imgSlider" << 57 + 14
        << "Kvo.File.Position:280;";
}

void ToolbarKeysTest::wheelStepsTheThumbs() {
    QFETCH(int, mode);
    QFETCH(QPoint, at);
    QFETCH(int, delta);
    QFETCH(QString, thumb);
    QFETCH(int, centre);
    QFETCH(QString, written);
    ToolbarUnderTest byWheel;
    ShowModeLayout(byWheel, ModuleMode(mode));
    TurnWheel(byWheel, at, delta);
    ToolbarUnderTest byMouse;
    ShowModeLayout(byMouse, ModuleMode(mode));
    DragThumbTo(byMouse, qPrintable(thumb), centre);
    QCOMPARE(byWheel.sandbox.slot(), written);
    QCOMPARE(Outcome::Of(byWheel), Outcome::Of(byMouse));
}

void ToolbarKeysTest::wheelAddsUpFineTurnsToNotches() {
    ToolbarUnderTest toolbar;
    ShowModeLayout(toolbar, mmVideo);
    TurnWheel(toolbar, kOverWedge, 60);
    QCOMPARE(toolbar.image("imgVolume")->x(), 140);
    QVERIFY(toolbar.volumeWords.empty());
    TurnWheel(toolbar, kOverWedge, 60);
    QCOMPARE(toolbar.image("imgVolume")->x(), 144);
    QCOMPARE(toolbar.volumeWords.size(), std::size_t(1));
}

void ToolbarKeysTest::wheelElsewhereOrOverAnUnavailableThumbDoesNothing() {
    ToolbarUnderTest toolbar;
    toolbar.sandbox.setSlot(QStringLiteral("Kvo.File.Position:7;"));
    const Outcome start = Outcome::Of(toolbar);
    // Before any file both thumbs are disabled; in 3D the seek thumb is hidden.
    TurnWheel(toolbar, kOverWedge, 120);
    TurnWheel(toolbar, kOverSeekTrack, 120);
    QCOMPARE(Outcome::Of(toolbar), start);
    ShowModeLayout(toolbar, mm3D);
    TurnWheel(toolbar, kOverSeekTrack, 120);
    TurnWheel(toolbar, QPoint(70, 136), 120);  // over the play button
    QCOMPARE(Outcome::Of(toolbar), start);
}

void ToolbarKeysTest::tabRingsTheButtonsAndEnterClicksTheFocusedOne() {
    ToolbarUnderTest toolbar;
    ShowModeLayout(toolbar, mmVideo);
    toolbar.form->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(toolbar.form.get()));
    auto* ring = toolbar.form->findChild<QWidget*>(QStringLiteral("focusRing"));
    QVERIFY(ring != nullptr);
    QVERIFY(!ring->isVisible());
    PressKey(toolbar, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), toolbar.label("lbPlay"));
    QVERIFY(ring->isVisible());
    QVERIFY(ring->geometry().contains(toolbar.label("lbPlay")->geometry()));
    PressKey(toolbar, Qt::Key_Return);
    QCOMPARE(toolbar.sandbox.slot(), QStringLiteral("Kvo.File.State:Pause;"));
    PressKey(toolbar, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), toolbar.label("lbStop"));
    QVERIFY(ring->geometry().contains(toolbar.label("lbStop")->geometry()));
    PressKey(toolbar, Qt::Key_Enter, Qt::KeypadModifier);
    QCOMPARE(toolbar.sandbox.slot(), QStringLiteral("Kvo.File.State:Stop;"));
    // Disabled and hidden buttons are passed over: from repeat and mute on to open.
    PressKey(toolbar, Qt::Key_Tab);
    PressKey(toolbar, Qt::Key_Tab);
    toolbar.label("lbOpen")->setEnabled(false);
    PressKey(toolbar, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), toolbar.label("lbOptions"));
    // Space keeps its meaning whichever button has the ring.
    PressKey(toolbar, Qt::Key_Space);
    QCOMPARE(toolbar.sandbox.slot(), QStringLiteral("Kvo.File.State:Play;"));
}

void ToolbarKeysTest::controlQExitsAsTheExitButton() {
    ToolbarUnderTest toolbar;
    ShowModeLayout(toolbar, mm3D);
    PressKey(toolbar, Qt::Key_Q);
    QCOMPARE(toolbar.sandbox.slot(), QString());
    PressKey(toolbar, Qt::Key_Q, Qt::ControlModifier);
    QCOMPARE(toolbar.sandbox.slot(), QStringLiteral("Zyn.Window.Free:"));
}

VELMO_TEST_MAIN(ToolbarKeysTest)
#include "toolbar_keys_test.moc"
