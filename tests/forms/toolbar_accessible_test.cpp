// What a screen reader hears of the toolbar: names, roles and states of every glyph button and
// thumb, following play/pause, repeat and mute; pressing through it clicks as the mouse does.
#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QAccessibleValueInterface>

#include "support/desktop_steps.h"

using namespace velmo;
using velmo::test::ShowModeLayout;
using velmo::test::ToolbarUnderTest;

namespace {

QAccessibleInterface* Reader(const ToolbarUnderTest& toolbar, const char* name) {
    auto* control = toolbar.form->findChild<QWidget*>(QString::fromLatin1(name));
    return control == nullptr ? nullptr : QAccessible::queryAccessibleInterface(control);
}

}  // namespace

class ToolbarAccessibleTest : public QObject {
    Q_OBJECT

  private Q_SLOTS:
    void everyControlHasANameAndARole_data();
    void everyControlHasANameAndARole();
    void namesAndStatesFollowTheToolbar();
    void thumbsAreSlidersWithTheirPlace();
    void pressingClicksOnlyAnEnabledButton();
};

void ToolbarAccessibleTest::everyControlHasANameAndARole_data() {
    QTest::addColumn<QString>("control");
    QTest::addColumn<int>("role");
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("checkable");
    QTest::addColumn<bool>("checked");
    const int button = QAccessible::Button;
    auto row = [](const char* control, int role, const char16_t* name, bool checkable = false,
                  bool checked = false) {
        QTest::newRow(control) << QString::fromLatin1(control) << role << QString::fromUtf16(name)
                               << checkable << checked;
    };
    // The play glyph shows at start, so the button says what a click on it does: play.
    row("lbPlay", button, u"Воспроизвести");
    row("lbStop", button, u"Остановить");
    row("lbLast", button, u"Перейти к предыдущему");
    row("lbNext", button, u"Перейти к следующему");
    row("lbOpen", button, u"Открыть");
    row("lbExit", button, u"Выход");
    row("lbMinimize", button, u"Свернуть");
    row("lbMaximize", button, u"Развернуть");
    row("lbOptions", button, u"Настройки");
    row("lbSave", button, u"Сохранить");
    row("lbRepeat", button, u"Отключить повторение", true, true);
    row("lbVolume", button, u"Отключить звук", true, false);
    row("lbFilename", QAccessible::StaticText, u"Имя файла");
    row("lbVisual", button, u"Визулальные настройки");
    row("lbTexture", button, u"Текстурирование");
    row("lbFX", button, u"Эффекты");
    row("lbEnv", button, u"Настройки среды");
    row("imgSlider", QAccessible::Slider, u"Позиция");
    row("imgVolume", QAccessible::Slider, u"Громкость");
}

void ToolbarAccessibleTest::everyControlHasANameAndARole() {
    QFETCH(QString, control);
    QFETCH(int, role);
    QFETCH(QString, name);
    QFETCH(bool, checkable);
    QFETCH(bool, checked);
    ToolbarUnderTest toolbar;
    QAccessibleInterface* reader = Reader(toolbar, qPrintable(control));
    QVERIFY(reader != nullptr);
    QCOMPARE(int(reader->role()), role);
    QCOMPARE(reader->text(QAccessible::Name), name);
    QCOMPARE(bool(reader->state().checkable), checkable);
    QCOMPARE(bool(reader->state().checked), checked);
}

void ToolbarAccessibleTest::namesAndStatesFollowTheToolbar() {
    ToolbarUnderTest toolbar;
    ShowModeLayout(toolbar, mmVideo);
    // What readers hear follows on the control timer's ticks.
    toolbar.label("lbPlay")->setText(QStringLiteral(";"));
    QTRY_COMPARE(Reader(toolbar, "lbPlay")->text(QAccessible::Name),
                 QStringLiteral("Приостановить"));
    QVERIFY(!Reader(toolbar, "lbPlay")->state().disabled);

    QTest::mouseClick(toolbar.label("lbPlay"), Qt::LeftButton);
    QTRY_COMPARE(Reader(toolbar, "lbPlay")->text(QAccessible::Name),
                 QStringLiteral("Воспроизвести"));

    QTest::mouseClick(toolbar.label("lbRepeat"), Qt::LeftButton);
    QTest::mouseClick(toolbar.label("lbVolume"), Qt::LeftButton);
    QAccessibleInterface* repeat = Reader(toolbar, "lbRepeat");
    QCOMPARE(repeat->text(QAccessible::Name), QStringLiteral("Включить повторение"));
    QVERIFY(repeat->state().checkable);
    QTRY_VERIFY(!repeat->state().checked);
    QAccessibleInterface* mute = Reader(toolbar, "lbVolume");
    QCOMPARE(mute->text(QAccessible::Name), QStringLiteral("Включить звук"));
    QTRY_VERIFY(mute->state().checked);

    ShowModeLayout(toolbar, mm3D);
    QCOMPARE(Reader(toolbar, "imgVolume")->text(QAccessible::Name), QStringLiteral("Приближение"));
    QVERIFY(Reader(toolbar, "lbVolume")->state().invisible);
}

void ToolbarAccessibleTest::thumbsAreSlidersWithTheirPlace() {
    ToolbarUnderTest toolbar;
    QAccessibleValueInterface* volume = Reader(toolbar, "imgVolume")->valueInterface();
    QAccessibleValueInterface* seek = Reader(toolbar, "imgSlider")->valueInterface();
    QVERIFY(volume != nullptr);
    QVERIFY(seek != nullptr);
    QCOMPARE(volume->minimumValue().toInt(), 0);
    QCOMPARE(volume->maximumValue().toInt(), 100);
    QCOMPARE(volume->currentValue().toInt(), 52);  // 140 on 118 to 160
    QCOMPARE(seek->currentValue().toInt(), 0);
    QVERIFY(Reader(toolbar, "imgVolume")->state().disabled);
    ShowModeLayout(toolbar, mmVideo);
    QTest::keyClick(toolbar.form.get(), Qt::Key_Up);
    QCOMPARE(volume->currentValue().toInt(), 62);  // 144
    toolbar.form->ReadReg("Tbx.File.Position:2700;");
    QCOMPARE(seek->currentValue().toInt(), 50);
    QCOMPARE(Reader(toolbar, "imgSlider")->text(QAccessible::Value), QStringLiteral("50"));
}

void ToolbarAccessibleTest::pressingClicksOnlyAnEnabledButton() {
    ToolbarUnderTest toolbar;
    QAccessibleActionInterface* stop = Reader(toolbar, "lbStop")->actionInterface();
    QVERIFY(stop != nullptr);
    QVERIFY(stop->actionNames().contains(QAccessibleActionInterface::pressAction()));
    stop->doAction(QAccessibleActionInterface::pressAction());
    QCOMPARE(toolbar.sandbox.slot(), QString());
    ShowModeLayout(toolbar, mmVideo);
    stop->doAction(QAccessibleActionInterface::pressAction());
    QCOMPARE(toolbar.sandbox.slot(), QStringLiteral("Kvo.File.State:Stop;"));
    QCOMPARE(toolbar.state().PlayState, psStopped);
}

VELMO_TEST_MAIN(ToolbarAccessibleTest)
#include "toolbar_accessible_test.moc"
