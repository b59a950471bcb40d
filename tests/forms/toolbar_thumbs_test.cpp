// The seek and volume thumbs driven by the mouse: seeks, volume words and zoom commands.
#include "support/toolbar_fixture.h"

using namespace velmo;
using velmo::test::ScreenPoint;
using velmo::test::SendMouse;
using velmo::test::ToolbarUnderTest;

namespace {

// Presses the thumb, drags its centre to window column x, and releases it there.
void DragThumbTo(ToolbarUnderTest& toolbar, SkinImage* thumb, int x) {
    QWidget* window = toolbar.form.get();
    const QPoint start = ScreenPoint(window, thumb->x() + thumb->width() / 2, thumb->y() + 5);
    const QPoint end = ScreenPoint(window, x, thumb->y() + 5);
    SendMouse(thumb, QEvent::MouseButtonPress, Qt::LeftButton, Qt::LeftButton, start);
    SendMouse(thumb, QEvent::MouseMove, Qt::NoButton, Qt::LeftButton, end);
    SendMouse(thumb, QEvent::MouseButtonRelease, Qt::LeftButton, Qt::NoButton, end);
}

void EnterMode(ToolbarUnderTest& toolbar, ModuleMode mode, const char* tag) {
    toolbar.state().RequestedMode = mode;
    toolbar.state().ActiveMode = mode;
    toolbar.state().ModuleTag = tag;
    for (const char* name : {"imgSlider", "imgVolume"}) {
        toolbar.image(name)->setEnabled(true);
        toolbar.image(name)->show();
    }
}

}  // namespace

class ToolbarThumbsTest : public QObject {
    Q_OBJECT

  private Q_SLOTS:
    void releaseSeeks_data();
    void releaseSeeks();
    void clickWithoutMoveSeeksWhereTheThumbStands();
    void positionReportsDoNotMoveAHeldThumb();
    void volumeFollowsTheThumb_data();
    void volumeFollowsTheThumb();
    void movingWhileMutedSetsNoVolume();
    void zoomInThreeDeeOnlyWhileHeld();
    void neitherVolumeNorZoomWithoutAMode();
};

void ToolbarThumbsTest::releaseSeeks_data() {
    QTest::addColumn<int>("centre");
    QTest::addColumn<int>("length");
    QTest::addColumn<int>("left");
    QTest::addColumn<QString>("written");
    QTest::newRow("left end") << 60 << 5400 << 46 << "Kvo.File.Position:0;";
    QTest::newRow("middle") << 166 << 5400 << 152 << "Kvo.File.Position:2700;";
    QTest::newRow("right end") << 272 << 5400 << 258 << "Kvo.File.Position:5400;";
    QTest::newRow("past the right end") << 330 << 5400 << 258 << "Kvo.File.Position:5400;";
    QTest::newRow("past the left end") << 0 << 5400 << 46 << "Kvo.File.Position:0;";
    QTest::newRow("before a length report") << 166 << 0 << 152 << "Kvo.File.Position:0;";
}

void ToolbarThumbsTest::releaseSeeks() {
    QFETCH(int, centre);
    QFETCH(int, length);
    QFETCH(int, left);
    QFETCH(QString, written);
    ToolbarUnderTest toolbar;
    EnterMode(toolbar, mmVideo, "Kvo");
    toolbar.state().MediaLength = length;
    SkinImage* thumb = toolbar.image("imgSlider");
    DragThumbTo(toolbar, thumb, centre);
    QCOMPARE(thumb->x(), left);
    QCOMPARE(thumb->y(), 78);
    QCOMPARE(toolbar.sandbox.slot(), written);
    QVERIFY(!toolbar.state().SeekDragging);
}

void ToolbarThumbsTest::clickWithoutMoveSeeksWhereTheThumbStands() {
    ToolbarUnderTest toolbar;
    EnterMode(toolbar, mmVideo, "Zyn");
    toolbar.state().MediaLength = 5400;
    SkinImage* thumb = toolbar.image("imgSlider");
    thumb->move(152, 78);
    QTest::mouseClick(thumb, Qt::LeftButton);
    QCOMPARE(toolbar.sandbox.slot(), QStringLiteral("Zyn.File.Position:2700;"));
}

void ToolbarThumbsTest::positionReportsDoNotMoveAHeldThumb() {
    ToolbarUnderTest toolbar;
    EnterMode(toolbar, mmVideo, "Kvo");
    toolbar.state().MediaLength = 5400;
    SkinImage* thumb = toolbar.image("imgSlider");
    const QPoint at = ScreenPoint(toolbar.form.get(), 60, 85);
    SendMouse(thumb, QEvent::MouseButtonPress, Qt::LeftButton, Qt::LeftButton, at);
    toolbar.sandbox.setSlot(QStringLiteral("Tbx.File.Position:2700;"));
    toolbar.form->tmControlTimer();
    QCOMPARE(toolbar.sandbox.slot(), QString());
    QCOMPARE(thumb->x(), 46);
    SendMouse(thumb, QEvent::MouseButtonRelease, Qt::LeftButton, Qt::NoButton, at);
    toolbar.sandbox.setSlot(QStringLiteral("Tbx.File.Position:2700;"));
    toolbar.form->tmControlTimer();
    QCOMPARE(thumb->x(), 152);
}

void ToolbarThumbsTest::volumeFollowsTheThumb_data() {
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("centre");
    QTest::addColumn<quint32>("word");
    QTest::newRow("video, left end") << int(mmVideo) << 123 << quint32(0x28E128DF);
    QTest::newRow("audio, start") << int(mmAudio) << 145 << quint32(0x7ED17ECF);
    QTest::newRow("video, right end") << int(mmVideo) << 165 << quint32(0xCCF1CCEF);
    QTest::newRow("video, past the right end") << int(mmVideo) << 300 << quint32(0xCCF1CCEF);
}

void ToolbarThumbsTest::volumeFollowsTheThumb() {
    QFETCH(int, mode);
    QFETCH(int, centre);
    QFETCH(quint32, word);
    ToolbarUnderTest toolbar;
    EnterMode(toolbar, ModuleMode(mode), "Kvo");
    DragThumbTo(toolbar, toolbar.image("imgVolume"), centre);
    QVERIFY(!toolbar.volumeWords.empty());
    QCOMPARE(toolbar.volumeWords.back(), std::uint32_t(word));
    QCOMPARE(toolbar.sandbox.slot(), QString());
}

void ToolbarThumbsTest::movingWhileMutedSetsNoVolume() {
    ToolbarUnderTest toolbar;
    EnterMode(toolbar, mmVideo, "Kvo");
    toolbar.label("lbVolume")->setEnabled(true);
    QTest::mouseClick(toolbar.label("lbVolume"), Qt::LeftButton);
    DragThumbTo(toolbar, toolbar.image("imgVolume"), 165);
    QCOMPARE(toolbar.image("imgVolume")->x(), 160);
    QCOMPARE(toolbar.volumeWords, std::vector<std::uint32_t>{0});
    QTest::mouseClick(toolbar.label("lbVolume"), Qt::LeftButton);
    QCOMPARE(toolbar.volumeWords, (std::vector<std::uint32_t>{0, 0xCCF1CCEF}));
}

void ToolbarThumbsTest::zoomInThreeDeeOnlyWhileHeld() {
    ToolbarUnderTest toolbar;
    EnterMode(toolbar, mm3D, "Zyn");
    SkinImage* thumb = toolbar.image("imgVolume");
    // Hovering without a press sends nothing and sets no volume.
    SendMouse(thumb, QEvent::MouseMove, Qt::NoButton, Qt::NoButton,
              ScreenPoint(toolbar.form.get(), 147, 160));
    QCOMPARE(toolbar.sandbox.slot(), QString());
    DragThumbTo(toolbar, thumb, 400);
    QCOMPARE(toolbar.sandbox.slot(), QStringLiteral("Zyn.Camera.FOV:-944;"));
    QVERIFY(toolbar.volumeWords.empty());
    // Every move while held writes, even when the thumb stays put.
    toolbar.sandbox.setSlot(QString());
    const QPoint at = ScreenPoint(toolbar.form.get(), 400, 160);
    SendMouse(thumb, QEvent::MouseButtonPress, Qt::LeftButton, Qt::LeftButton, at);
    SendMouse(thumb, QEvent::MouseMove, Qt::NoButton, Qt::LeftButton, at);
    QCOMPARE(toolbar.sandbox.slot(), QStringLiteral("Zyn.Camera.FOV:-944;"));
    SendMouse(thumb, QEvent::MouseButtonRelease, Qt::LeftButton, Qt::NoButton, at);
}

void ToolbarThumbsTest::neitherVolumeNorZoomWithoutAMode() {
    ToolbarUnderTest toolbar;
    EnterMode(toolbar, mmNone, "Kvo");
    DragThumbTo(toolbar, toolbar.image("imgVolume"), 123);
    QCOMPARE(toolbar.image("imgVolume")->x(), 118);
    QVERIFY(toolbar.volumeWords.empty());
    QCOMPARE(toolbar.sandbox.slot(), QString());
}

VELMO_TEST_MAIN(ToolbarThumbsTest)
#include "toolbar_thumbs_test.moc"
