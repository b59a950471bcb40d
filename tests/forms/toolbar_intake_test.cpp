// Status reports from the modules: what the toolbar takes out of the mailbox and what it does.
#include "support/toolbar_fixture.h"

using namespace velmo;
using velmo::test::ToolbarUnderTest;

class ToolbarIntakeTest : public QObject {
    Q_OBJECT

  private Q_SLOTS:
    void appliesReports_data();
    void appliesReports();
    void leavesOtherTagsInPlaceOnEveryTick();
    void handedReportLeavesANewerCommandInTheSlot();
    void notAnIntegerIsReportedAfterTheMessageWasTaken();
    void endOfPlaybackRewindsOrStops_data();
    void endOfPlaybackRewindsOrStops();
    void pollsOnTheRealTimer();
};

void ToolbarIntakeTest::appliesReports_data() {
    QTest::addColumn<int>("lengthBefore");
    QTest::addColumn<bool>("dragging");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("slotAfter");
    QTest::addColumn<int>("lengthAfter");
    QTest::addColumn<bool>("transportEnabled");
    QTest::addColumn<int>("thumbLeft");

    const QString empty;
    QTest::newRow("length") << 0 << false << "Tbx.File.Length:5400;" << empty << 5400 << true << 46;
    QTest::newRow("length without ;")
        << 0 << false << "Tbx.File.Length:12" << empty << 12 << true << 46;
    QTest::newRow("text after ;") << 0 << false << "Tbx.File.Length:10;Tbx.File.Length:77;" << empty
                                  << 10 << true << 46;
    QTest::newRow("position half")
        << 5400 << false << "Tbx.File.Position:2700;" << empty << 5400 << false << 152;
    QTest::newRow("position past the end")
        << 5400 << false << "Tbx.File.Position:6000;" << empty << 5400 << false << 282;
    QTest::newRow("position one third")
        << 3 << false << "Tbx.File.Position:1;" << empty << 3 << false << 117;
    QTest::newRow("position while held")
        << 5400 << true << "Tbx.File.Position:2700;" << empty << 5400 << false << 46;
    QTest::newRow("position before a length")
        << 0 << false << "Tbx.File.Position:2700;" << empty << 0 << false << 46;
    QTest::newRow("tag in other case") << 0 << false << "tbx.File.Length:5;"
                                       << "tbx.File.Length:5;" << 0 << false << 46;
    QTest::newRow("no object") << 0 << false << "Tbx.Length:5;" << empty << 0 << false << 46;
    QTest::newRow("other object") << 0 << false << "Tbx.Window.Length:5;" << empty << 0 << false
                                  << 46;
    QTest::newRow("play state report")
        << 0 << false << "Tbx.File.State:Play;" << empty << 0 << false << 46;
}

void ToolbarIntakeTest::appliesReports() {
    QFETCH(int, lengthBefore);
    QFETCH(bool, dragging);
    QFETCH(QString, message);
    QFETCH(QString, slotAfter);
    QFETCH(int, lengthAfter);
    QFETCH(bool, transportEnabled);
    QFETCH(int, thumbLeft);

    ToolbarUnderTest toolbar;
    toolbar.state().MediaLength = lengthBefore;
    toolbar.state().SeekDragging = dragging;
    toolbar.sandbox.setSlot(message);
    toolbar.form->tmControlTimer();

    QCOMPARE(toolbar.sandbox.slot(), slotAfter);
    QCOMPARE(toolbar.state().MediaLength, lengthAfter);
    QCOMPARE(toolbar.label("lbPlay")->isEnabled(), transportEnabled);
    QCOMPARE(toolbar.label("lbStop")->isEnabled(), transportEnabled);
    QCOMPARE(toolbar.image("imgSlider")->x(), thumbLeft);
    // A length report changes neither the glyph nor the play state.
    QCOMPARE(toolbar.label("lbPlay")->text(), QStringLiteral("4"));
    QCOMPARE(toolbar.state().PlayState, psPlaying);
}

void ToolbarIntakeTest::leavesOtherTagsInPlaceOnEveryTick() {
    ToolbarUnderTest toolbar;
    toolbar.sandbox.setSlot(QStringLiteral("Kvo.File.State:Play;"));
    const QDateTime written = QFileInfo(toolbar.sandbox.slotPath()).lastModified();
    for (int tick = 0; tick < 5; ++tick) {
        toolbar.form->tmControlTimer();
        QCOMPARE(toolbar.sandbox.slot(), QStringLiteral("Kvo.File.State:Play;"));
    }
    QCOMPARE(QFileInfo(toolbar.sandbox.slotPath()).lastModified(), written);
    QCOMPARE(toolbar.state().PlayState, psPlaying);
}

void ToolbarIntakeTest::handedReportLeavesANewerCommandInTheSlot() {
    ToolbarUnderTest toolbar;
    // The report was read, then a dialog wrote its command before the report was handled.
    toolbar.sandbox.setSlot(QStringLiteral("Zyn.Object.Diffuse:255;"));
    toolbar.form->ReadReg("Tbx.File.Length:5400;");
    QCOMPARE(toolbar.state().MediaLength, 5400);
    QCOMPARE(toolbar.sandbox.slot(), QStringLiteral("Zyn.Object.Diffuse:255;"));

    toolbar.sandbox.setSlot(QStringLiteral("Tbx.File.Length:6000;"));
    toolbar.form->ReadReg("Tbx.File.Length:6000;");
    QCOMPARE(toolbar.state().MediaLength, 6000);
    QCOMPARE(toolbar.sandbox.slot(), QString());
}

void ToolbarIntakeTest::notAnIntegerIsReportedAfterTheMessageWasTaken() {
    ToolbarUnderTest toolbar;
    test::ErrorLog errors;
    toolbar.state().MediaLength = 700;
    toolbar.sandbox.setSlot(QStringLiteral("Tbx.File.Length:abc;"));
    QTRY_COMPARE(errors.texts.size(), 1);
    QCOMPARE(errors.texts.front(), QStringLiteral("'abc' is not a valid integer value."));
    QCOMPARE(toolbar.sandbox.slot(), QString());
    QCOMPARE(toolbar.state().MediaLength, 700);
    QVERIFY(!toolbar.label("lbPlay")->isEnabled());

    // The timer goes on: the next report is taken as usual.
    toolbar.sandbox.setSlot(QStringLiteral("Tbx.File.Length:5400;"));
    QTRY_COMPARE(toolbar.state().MediaLength, 5400);
}

void ToolbarIntakeTest::endOfPlaybackRewindsOrStops_data() {
    QTest::addColumn<bool>("repeat");
    QTest::addColumn<QString>("report");
    QTest::addColumn<QString>("tag");
    QTest::addColumn<QString>("slotAfter");
    QTest::addColumn<int>("playState");
    QTest::addColumn<QString>("glyphNextTick");
    QTest::addColumn<quint32>("stopColorNextTick");
    QTest::addColumn<int>("thumbLeft");

    // With repeat the thumb follows the module's next position report; stopped, the module
    // stands at the start, and so does the thumb. A window the user closed stops, repeat or not.
    const QString end = QStringLiteral("Tbx.File.State:Stop;");
    const QString closed = QStringLiteral("Tbx.Window.Closed:;");
    QTest::newRow("repeat on") << true << end << "Kvo"
                               << "Kvo.File.Position:0;" << int(psPlaying) << ";"
                               << quint32(clWhite) << 258;
    QTest::newRow("repeat on, 3D")
        << true << end << "Zyn"
        << "Zyn.File.Position:0;" << int(psPlaying) << ";" << quint32(clWhite) << 258;
    QTest::newRow("repeat off") << false << end << "Kvo"
                                << "" << int(psStopped) << "4" << quint32(clRed) << 46;
    QTest::newRow("closed, repeat on") << true << closed << "Kvo"
                                       << "" << int(psStopped) << "4" << quint32(clRed) << 46;
    QTest::newRow("closed, repeat on, 3D") << true << closed << "Zyn"
                                           << "" << int(psStopped) << "4" << quint32(clRed) << 46;
    QTest::newRow("closed, repeat off") << false << closed << "Kvo"
                                        << "" << int(psStopped) << "4" << quint32(clRed) << 46;
}

void ToolbarIntakeTest::endOfPlaybackRewindsOrStops() {
    QFETCH(bool, repeat);
    QFETCH(QString, report);
    QFETCH(QString, tag);
    QFETCH(QString, slotAfter);
    QFETCH(int, playState);
    QFETCH(QString, glyphNextTick);
    QFETCH(quint32, stopColorNextTick);
    QFETCH(int, thumbLeft);

    ToolbarUnderTest toolbar;
    toolbar.state().RepeatOn = repeat;
    toolbar.state().ModuleTag = tag.toStdString();
    toolbar.state().MediaLength = 5400;
    // Paused first, so that the display has something to change either way.
    toolbar.state().PlayState = psPaused;
    toolbar.sandbox.setSlot(QStringLiteral("Tbx.File.Position:5400;"));
    toolbar.form->tmControlTimer();
    QCOMPARE(toolbar.image("imgSlider")->x(), 258);
    toolbar.sandbox.setSlot(report);
    toolbar.form->tmControlTimer();
    QCOMPARE(toolbar.sandbox.slot(), slotAfter);
    QCOMPARE(int(toolbar.state().PlayState), playState);
    QCOMPARE(toolbar.image("imgSlider")->x(), thumbLeft);
    // The display follows one tick later.
    QCOMPARE(toolbar.label("lbPlay")->text(), QStringLiteral("4"));
    toolbar.sandbox.setSlot(QString());
    toolbar.form->tmControlTimer();
    QCOMPARE(toolbar.label("lbPlay")->text(), glyphNextTick);
    QCOMPARE(toolbar.label("lbStop")->color(), ColorValue(stopColorNextTick));
}

void ToolbarIntakeTest::pollsOnTheRealTimer() {
    ToolbarUnderTest toolbar;
    toolbar.sandbox.setSlot(QStringLiteral("Tbx.File.Length:5400;"));
    QTRY_COMPARE_WITH_TIMEOUT(toolbar.state().MediaLength, 5400, 2000);
    QCOMPARE(toolbar.sandbox.slot(), QString());
}

VELMO_TEST_MAIN(ToolbarIntakeTest)
#include "toolbar_intake_test.moc"
