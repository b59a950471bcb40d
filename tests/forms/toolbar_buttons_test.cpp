// The glyph buttons: what a click writes and changes, hover colours and hints.
#include "Tbx/widgets/tool_window.h"
#include "support/toolbar_fixture.h"

using namespace velmo;
using velmo::test::ToolbarUnderTest;

namespace {

void Click(QWidget* widget) {
    QTest::mouseClick(widget, Qt::LeftButton);
}

}  // namespace

class ToolbarButtonsTest : public QObject {
    Q_OBJECT

  private Q_SLOTS:
    void playPauseTogglesAndChangesItsHint();
    void playFromStoppedSendsPlayNotOpen();
    void stopWritesEveryTimeAndTurnsRedOnTheNextTick();
    void repeatTogglesWithoutACommand();
    void muteSilencesAndUnmuteAppliesTheThumb();
    void hoverColours_data();
    void hoverColours();
    void noOpsWriteNothing();
    void dialogButtonsShowTheirWindows();
    void startStateOfTheTransport();
    void tooltipsOnlyWhereAHintExists();
    // Last: asking the application to quit ends every event loop started after it.
    void exitReleasesTheCurrentModule_data();
    void exitReleasesTheCurrentModule();
};

void ToolbarButtonsTest::playPauseTogglesAndChangesItsHint() {
    ToolbarUnderTest toolbar;
    GlyphLabel* play = toolbar.label("lbPlay");
    play->setEnabled(true);
    Click(play);
    QCOMPARE(toolbar.sandbox.slot(), QStringLiteral("Kvo.File.State:Pause;"));
    QCOMPARE(toolbar.state().PlayState, psPaused);
    QCOMPARE(play->hint(), QStringLiteral("Воспроизвести"));
    // The glyph changes on the next tick, not on the click.
    QCOMPARE(play->text(), QStringLiteral("4"));
    Click(play);
    QCOMPARE(toolbar.sandbox.slot(), QStringLiteral("Kvo.File.State:Play;"));
    QCOMPARE(toolbar.state().PlayState, psPlaying);
    QCOMPARE(play->hint(), QStringLiteral("Приостановить"));
    toolbar.state().ModuleTag = "Zyn";
    Click(play);
    QCOMPARE(toolbar.sandbox.slot(), QStringLiteral("Zyn.File.State:Pause;"));
}

void ToolbarButtonsTest::playFromStoppedSendsPlayNotOpen() {
    ToolbarUnderTest toolbar;
    toolbar.label("lbPlay")->setEnabled(true);
    toolbar.state().PlayState = psStopped;
    toolbar.state().FilePath = "/m/a.avi";
    // The player that opened it runs (in no mode a failed one would be started again).
    toolbar.state().ActiveMode = mmVideo;
    toolbar.state().RequestedMode = mmVideo;
    Click(toolbar.label("lbPlay"));
    QCOMPARE(toolbar.sandbox.slot(), QStringLiteral("Kvo.File.State:Play;"));
    QCOMPARE(toolbar.state().PlayState, psPlaying);
}

void ToolbarButtonsTest::stopWritesEveryTimeAndTurnsRedOnTheNextTick() {
    ToolbarUnderTest toolbar;
    GlyphLabel* stop = toolbar.label("lbStop");
    stop->setEnabled(true);
    toolbar.label("lbPlay")->setText(QStringLiteral(";"));
    test::SendEnter(stop);
    QCOMPARE(stop->color(), clLime);
    for (int click = 0; click < 2; ++click) {
        toolbar.sandbox.setSlot(QString());
        Click(stop);
        QCOMPARE(toolbar.sandbox.slot(), QStringLiteral("Kvo.File.State:Stop;"));
    }
    QCOMPARE(stop->hint(), QStringLiteral("Остановить"));
    QCOMPARE(stop->color(), clLime);
    toolbar.sandbox.setSlot(QString());
    toolbar.form->tmControlTimer();
    QCOMPARE(stop->color(), clRed);
    QCOMPARE(toolbar.label("lbPlay")->text(), QStringLiteral("4"));
    test::SendLeave(stop);
    QCOMPARE(stop->color(), clRed);
}

void ToolbarButtonsTest::repeatTogglesWithoutACommand() {
    ToolbarUnderTest toolbar;
    GlyphLabel* repeat = toolbar.label("lbRepeat");
    repeat->setEnabled(true);
    QVERIFY(toolbar.state().RepeatOn);
    Click(repeat);
    QVERIFY(!toolbar.state().RepeatOn);
    QCOMPARE(repeat->hint(), QStringLiteral("Включить повторение"));
    QCOMPARE(toolbar.sandbox.slot(), QString());
    // The new resting colour shows once the mouse leaves.
    QCOMPARE(repeat->color(), clWhite);
    test::SendLeave(repeat);
    QCOMPARE(repeat->color(), clOlive);
    Click(repeat);
    QVERIFY(toolbar.state().RepeatOn);
    QCOMPARE(repeat->hint(), QStringLiteral("Отключить повторение"));
}

void ToolbarButtonsTest::muteSilencesAndUnmuteAppliesTheThumb() {
    ToolbarUnderTest toolbar;
    GlyphLabel* mute = toolbar.label("lbVolume");
    mute->setEnabled(true);
    Click(mute);
    QVERIFY(toolbar.state().Muted);
    QCOMPARE(toolbar.volumeWords, std::vector<std::uint32_t>{0});
    QCOMPARE(mute->hint(), QStringLiteral("Включить звук"));
    test::SendLeave(mute);
    QCOMPARE(mute->color(), clRed);

    toolbar.image("imgVolume")->move(160, 150);
    Click(mute);
    QVERIFY(!toolbar.state().Muted);
    QCOMPARE(toolbar.volumeWords, (std::vector<std::uint32_t>{0, 0xCCF1CCEF}));
    QCOMPARE(mute->hint(), QStringLiteral("Отключить звук"));
    test::SendLeave(mute);
    QCOMPARE(mute->color(), clOlive);
    QCOMPARE(toolbar.sandbox.slot(), QString());
}

void ToolbarButtonsTest::hoverColours_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<quint32>("start");
    QTest::addColumn<quint32>("enter");
    QTest::addColumn<quint32>("leave");
    const struct {
        const char* name;
        ColorValue start, enter, leave;
    } rows[] = {
        {"lbPlay", clWhite, clLime, clWhite},
        {"lbStop", clWhite, clLime, clWhite},
        {"lbLast", clWhite, clLime, clWhite},
        {"lbNext", clWhite, clLime, clWhite},
        {"lbOpen", clYellow, clLime, clYellow},
        {"lbExit", clYellow, clLime, clYellow},
        {"lbMinimize", clWhite, clLime, clWhite},
        {"lbOptions", clWhite, clLime, clWhite},
        {"lbSave", clWhite, clLime, clWhite},
        {"lbRepeat", clWhite, clLime, clWhite},
        {"lbVolume", clOlive, clRed, clOlive},
        {"lbVisual", clGray, clGreen, clGray},
        {"lbTexture", clGray, clGreen, clGray},
        {"lbFX", clGray, clGreen, clGray},
        {"lbEnv", clGray, clGreen, clGray},
        // No handlers: the mouse changes nothing.
        {"lbMaximize", clWhite, clWhite, clWhite},
    };
    for (const auto& row : rows) {
        QTest::newRow(row.name) << QString::fromLatin1(row.name) << quint32(row.start)
                                << quint32(row.enter) << quint32(row.leave);
    }
}

void ToolbarButtonsTest::hoverColours() {
    QFETCH(QString, name);
    QFETCH(quint32, start);
    QFETCH(quint32, enter);
    QFETCH(quint32, leave);
    ToolbarUnderTest toolbar;
    GlyphLabel* label = toolbar.label(qPrintable(name));
    QCOMPARE(label->color(), ColorValue(start));
    test::SendEnter(label);
    QCOMPARE(label->color(), ColorValue(enter));
    test::SendLeave(label);
    QCOMPARE(label->color(), ColorValue(leave));
}

void ToolbarButtonsTest::exitReleasesTheCurrentModule_data() {
    QTest::addColumn<QString>("tag");
    QTest::addColumn<QString>("written");
    QTest::newRow("before any open") << "Kvo"
                                     << "Kvo.Window.Free:";
    QTest::newRow("3D module current") << "Zyn"
                                       << "Zyn.Window.Free:";
}

void ToolbarButtonsTest::exitReleasesTheCurrentModule() {
    QFETCH(QString, tag);
    QFETCH(QString, written);
    ToolbarUnderTest toolbar;
    toolbar.state().ModuleTag = tag.toStdString();
    Click(toolbar.label("lbExit"));
    QCOMPARE(toolbar.sandbox.slot(), written);
}

void ToolbarButtonsTest::noOpsWriteNothing() {
    ToolbarUnderTest toolbar;
    toolbar.sandbox.setSlot(QStringLiteral("Kvo.File.Open:/m/a.avi;"));
    for (const char* name : {"lbLast", "lbNext", "lbSave", "lbOptions", "lbMaximize"}) {
        toolbar.label(name)->setEnabled(true);
        Click(toolbar.label(name));
    }
    QCOMPARE(toolbar.sandbox.slot(), QStringLiteral("Kvo.File.Open:/m/a.avi;"));
    QVERIFY(toolbar.form->isVisible());
}

void ToolbarButtonsTest::dialogButtonsShowTheirWindows() {
    ToolbarUnderTest toolbar;
    ToolWindow visual(QStringLiteral("v"), QSize(184, 195), toolbar.form.get());
    ToolWindow texture(QStringLiteral("t"), QSize(344, 130), toolbar.form.get());
    ToolWindow fx(QStringLiteral("f"), QSize(179, 154), toolbar.form.get());
    ToolWindow env(QStringLiteral("e"), QSize(201, 158), toolbar.form.get());
    toolbar.form->SetToolWindows({&visual, &texture, &fx, &env});
    const std::pair<const char*, ToolWindow*> buttons[] = {
        {"lbVisual", &visual}, {"lbTexture", &texture}, {"lbFX", &fx}, {"lbEnv", &env}};
    for (const auto& [name, window] : buttons) {
        toolbar.label(name)->show();
        QVERIFY(!window->isVisible());
        Click(toolbar.label(name));
        QVERIFY(window->isVisible());
        // A second click only brings it to the front.
        Click(toolbar.label(name));
        QVERIFY(window->isVisible());
    }
    QCOMPARE(toolbar.sandbox.slot(), QString());
}

void ToolbarButtonsTest::startStateOfTheTransport() {
    ToolbarUnderTest toolbar;
    for (const char* name :
         {"lbPlay", "lbStop", "lbLast", "lbNext", "lbMaximize", "lbSave", "lbRepeat", "lbVolume"}) {
        QVERIFY2(!toolbar.label(name)->isEnabled(), name);
    }
    for (const char* name : {"lbOpen", "lbExit", "lbMinimize", "lbOptions"}) {
        QVERIFY2(toolbar.label(name)->isEnabled(), name);
    }
    for (const char* name : {"lbVisual", "lbTexture", "lbFX", "lbEnv", "lbFilename"}) {
        QVERIFY2(!toolbar.label(name)->isVisibleTo(toolbar.form.get()), name);
    }
    QVERIFY(!toolbar.image("imgSlider")->isVisibleTo(toolbar.form.get()));
    QVERIFY(!toolbar.image("imgSlider")->isEnabled());
    QVERIFY(toolbar.image("imgVolume")->isVisibleTo(toolbar.form.get()));
    QVERIFY(!toolbar.image("imgVolume")->isEnabled());
    // A disabled button takes no click.
    Click(toolbar.label("lbPlay"));
    QCOMPARE(toolbar.sandbox.slot(), QString());
}

void ToolbarButtonsTest::tooltipsOnlyWhereAHintExists() {
    ToolbarUnderTest toolbar;
    for (const char* name : {"lbLast", "lbNext", "lbSave", "lbMaximize"}) {
        QVERIFY2(toolbar.label(name)->toolTip().isEmpty(), name);
    }
    QVERIFY(toolbar.form->toolTip().isEmpty());
    QCOMPARE(toolbar.label("lbVisual")->toolTip(), QStringLiteral("Визулальные настройки"));
    QCOMPARE(toolbar.image("imgVolume")->toolTip(), QStringLiteral("Громкость"));
}

VELMO_TEST_MAIN(ToolbarButtonsTest)
#include "toolbar_buttons_test.moc"
