// The toolbar window: play-state display, dragging by the skin, where presses go, its shape.
#include "support/toolbar_fixture.h"

using namespace velmo;
using velmo::test::ScreenPoint;
using velmo::test::SendMouse;
using velmo::test::ToolbarUnderTest;

class ToolbarWindowTest : public QObject {
    Q_OBJECT

  private Q_SLOTS:
    void windowIsTheFramelessToolbar();
    void playStateDisplay_data();
    void playStateDisplay();
    void changedAndChangedBackBetweenTicksTouchesNothing();
    void dragPutsTheCentreUnderTheCursor_data();
    void dragPutsTheCentreUnderTheCursor();
    void pressesOnEnabledButtonsAndImagesDoNotDrag();
    void shapeFollowsTheSkinImagesThatShow();
    void fileNameIsShownLiterallyAndCentred();
};

void ToolbarWindowTest::windowIsTheFramelessToolbar() {
    ToolbarUnderTest toolbar;
    QCOMPARE(toolbar.form->windowTitle(), QStringLiteral("Velmo ToolBar"));
    QCOMPARE(toolbar.form->size(), QSize(337, 244));
    QVERIFY(toolbar.form->windowFlags() & Qt::FramelessWindowHint);
    QCOMPARE(toolbar.label("lbPlay")->text(), QStringLiteral("4"));
    QCOMPARE(toolbar.label("lbStop")->color(), clWhite);
}

void ToolbarWindowTest::playStateDisplay_data() {
    QTest::addColumn<int>("state");
    QTest::addColumn<QString>("glyph");
    QTest::addColumn<quint32>("stopColor");
    // The stop glyph starts lime (the mouse over it) so that "unchanged" can be told apart.
    QTest::newRow("playing") << int(psPlaying) << ";" << quint32(clWhite);
    QTest::newRow("stopped") << int(psStopped) << "4" << quint32(clRed);
    QTest::newRow("paused") << int(psPaused) << "4" << quint32(clLime);
}

void ToolbarWindowTest::playStateDisplay() {
    QFETCH(int, state);
    QFETCH(QString, glyph);
    QFETCH(quint32, stopColor);
    ToolbarUnderTest toolbar;
    // Shown as something else first, so every state is a change.
    toolbar.state().ShownPlayState = PlayState((state + 1) % 3);
    toolbar.label("lbStop")->setColor(clLime);
    toolbar.state().PlayState = PlayState(state);
    toolbar.form->tmControlTimer();
    QCOMPARE(toolbar.label("lbPlay")->text(), glyph);
    QCOMPARE(toolbar.label("lbStop")->color(), ColorValue(stopColor));
    QCOMPARE(int(toolbar.state().ShownPlayState), state);
}

void ToolbarWindowTest::changedAndChangedBackBetweenTicksTouchesNothing() {
    ToolbarUnderTest toolbar;
    toolbar.label("lbPlay")->setText(QStringLiteral("x"));
    toolbar.state().PlayState = psStopped;
    toolbar.state().PlayState = psPlaying;
    toolbar.form->tmControlTimer();
    QCOMPARE(toolbar.label("lbPlay")->text(), QStringLiteral("x"));
    QCOMPARE(toolbar.label("lbStop")->color(), clWhite);
}

void ToolbarWindowTest::dragPutsTheCentreUnderTheCursor_data() {
    QTest::addColumn<QString>("pressedOn");
    QTest::addColumn<int>("button");
    // A disabled button passes the press to the skin beneath it.
    QTest::newRow("skin, left button") << "imgBackground" << int(Qt::LeftButton);
    QTest::newRow("skin, right button") << "imgBackground" << int(Qt::RightButton);
    QTest::newRow("disabled lbLast") << "lbLast" << int(Qt::LeftButton);
    QTest::newRow("disabled seek thumb") << "imgSlider" << int(Qt::LeftButton);
}

void ToolbarWindowTest::dragPutsTheCentreUnderTheCursor() {
    QFETCH(QString, pressedOn);
    QFETCH(int, button);
    ToolbarUnderTest toolbar;
    QWidget* window = toolbar.form.get();
    window->move(200, 100);
    toolbar.image("imgSlider")->show();
    QWidget* target = window->findChild<QWidget*>(pressedOn);
    const auto mouseButton = Qt::MouseButton(button);
    const QPoint press = ScreenPoint(window, 20, 130);
    SendMouse(target, QEvent::MouseButtonPress, mouseButton, mouseButton, press);
    QVERIFY(toolbar.state().WindowDragging);
    const QPoint cursor = press + QPoint(3, 2);
    SendMouse(target, QEvent::MouseMove, Qt::NoButton, mouseButton, cursor);
    QCOMPARE(window->pos(), cursor - QPoint(168, 122));
    // Released far outside the toolbar: the drag still ends.
    SendMouse(target, QEvent::MouseButtonRelease, mouseButton, Qt::NoButton, QPoint(5, 5));
    QVERIFY(!toolbar.state().WindowDragging);
    const QPoint after = window->pos();
    SendMouse(target, QEvent::MouseMove, Qt::NoButton, Qt::NoButton, cursor + QPoint(50, 50));
    QCOMPARE(window->pos(), after);
}

void ToolbarWindowTest::pressesOnEnabledButtonsAndImagesDoNotDrag() {
    ToolbarUnderTest toolbar;
    toolbar.image("img3D")->show();
    toolbar.image("imgFileName")->show();
    for (const char* name : {"lbOpen", "lbExit", "img3D", "imgFileName"}) {
        QWidget* target = toolbar.form->findChild<QWidget*>(QString::fromLatin1(name));
        SendMouse(target, QEvent::MouseButtonPress, Qt::RightButton, Qt::RightButton,
                  target->mapToGlobal(QPoint(1, 1)));
        QVERIFY2(!toolbar.state().WindowDragging, name);
        SendMouse(target, QEvent::MouseButtonRelease, Qt::RightButton, Qt::NoButton,
                  target->mapToGlobal(QPoint(1, 1)));
    }
}

void ToolbarWindowTest::shapeFollowsTheSkinImagesThatShow() {
    ToolbarUnderTest toolbar;
    const auto shape = [&] { return toolbar.form->mask(); };
    // The capsule takes the mouse; the black around it does not.
    QVERIFY(shape().contains(QPoint(160, 120)));
    for (const QPoint black : {QPoint(2, 2), QPoint(330, 240), QPoint(160, 50), QPoint(120, 195)}) {
        QVERIFY(!shape().contains(black));
    }
    // Nobody takes the release messages here: each switch goes on after its bound.
    toolbar.form->odOpenCanClose(QStringLiteral("/music/song.mp3"));
    toolbar.form->tmControlTimer();
    QVERIFY(shape().contains(QPoint(160, 50)));
    QVERIFY(!shape().contains(QPoint(120, 195)));
    toolbar.form->odOpenCanClose(QStringLiteral("/models/ship.x"));
    toolbar.form->tmControlTimer();
    QVERIFY(!shape().contains(QPoint(160, 50)));
    QVERIFY(shape().contains(QPoint(140, 195)));
}

void ToolbarWindowTest::fileNameIsShownLiterallyAndCentred() {
    ToolbarUnderTest toolbar;
    toolbar.form->odOpenCanClose(QStringLiteral("/music/Rock & Roll.mp3"));
    QCOMPARE(toolbar.label("lbFilename")->text(), QStringLiteral("Rock & Roll.mp3"));
    QCOMPARE(toolbar.label("lbFilename")->paintedText(), QStringLiteral("Rock & Roll.mp3"));
}

VELMO_TEST_MAIN(ToolbarWindowTest)
#include "toolbar_window_test.moc"
