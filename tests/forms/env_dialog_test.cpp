// The environment dialog: layout, the light colour swatches with their timer, the two strengths,
// and custom colours that each colour dialog keeps for itself.
#include <QGroupBox>
#include <QLabel>
#include <QSpinBox>
#include <QTest>

#include "Tbx/dialogs/env.h"
#include "Tbx/dialogs/visual.h"
#include "support/color_dialog_steps.h"
#include "support/dialog_fixture.h"
#include "support/dialog_slot.h"
#include "support/form_checks.h"
#include "support/spin_box_steps.h"

using namespace Qt::StringLiterals;
using velmo::TfEnv;
using velmo::testing::ChooseColor;
using velmo::testing::DialogSlot;
using velmo::testing::DialogUnderTest;
using velmo::testing::kSeveralTicksMs;
using velmo::testing::SendWhileOpen;
using velmo::testing::SwatchOf;
using velmo::testing::VisitCustomColors;

class EnvDialogTest : public QObject {
    Q_OBJECT

  private Q_SLOTS:
    void layout() {
        DialogUnderTest<TfEnv> under;
        auto& [slot, toolbar, turns, form] = under;
        QCOMPARE(form.windowTitle(), u"Окружающая среда"_s);
        QCOMPARE(form.size(), QSize(201, 158));
        velmo::testing::VerifyPlaces(form, {
                                               {"gbAmbient", {8, 0, 185, 73}},
                                               {"lbAmbientColor", {8, 16, 113, 16}},
                                               {"stAmbientColor", {128, 16, 49, 17}},
                                               {"lbAmbientPower", {8, 46, 113, 16}},
                                               {"seAmbientPower", {128, 43, 49, 22}},
                                               {"gbLight", {8, 80, 185, 73}},
                                               {"lbLightColor", {8, 16, 113, 16}},
                                               {"stLightColor", {128, 16, 49, 17}},
                                               {"lbLightPower", {8, 46, 113, 16}},
                                               {"seLightPower", {128, 43, 49, 22}},
                                           });
        auto* ambient = form.findChild<QGroupBox*>(u"gbAmbient"_s);
        auto* light = form.findChild<QGroupBox*>(u"gbLight"_s);
        QCOMPARE(ambient->title(), u"Равномерное освещение"_s);
        QCOMPARE(light->title(), u"Источник света"_s);
        QCOMPARE(form.findChild<QWidget*>(u"stAmbientColor"_s)->parentWidget(), ambient);
        QCOMPARE(form.findChild<QWidget*>(u"seLightPower"_s)->parentWidget(), light);
        const std::pair<const char*, QString> captions[] = {
            {"lbAmbientColor", u"Цвет освещения"_s},
            {"lbAmbientPower", u"Сила освещения"_s},
            {"lbLightColor", u"Цвет источника"_s},
            {"lbLightPower", u"Сила источника"_s},
        };
        for (const auto& [name, caption] : captions) {
            const auto* label = form.findChild<QLabel*>(QString::fromUtf8(name));
            QCOMPARE(label->text(), caption);
            QCOMPARE(label->font().pixelSize(), 13);
        }
        QCOMPARE(ambient->font().pixelSize(), 11);

        const QStringList order = {u"stAmbientColor"_s, u"seAmbientPower"_s, u"stLightColor"_s,
                                   u"seLightPower"_s};
        QCOMPARE(velmo::testing::FocusOrder(form, order), order);
    }

    void nothingWrittenBeforeASwatchIsClicked() {
        DialogUnderTest<TfEnv> under;
        auto& [slot, toolbar, turns, form] = under;
        QCOMPARE(form.ColorTarget, velmo::lcNone);
        form.ShowAndRaise();
        QTest::qWait(kSeveralTicksMs);
        QCOMPARE(slot.Text(), DialogSlot::NeverWritten());
    }

    void colorChoicesAreSentOnEveryTick_data() {
        QTest::addColumn<QString>("swatch");
        QTest::addColumn<QColor>("chosen");  // invalid: cancelled
        QTest::addColumn<QString>("command");
        QTest::newRow("pure green light source")
            << "stLightColor" << QColor(0, 255, 0) << "Zyn.Light.Color:65280;";
        QTest::newRow("red uniform light")
            << "stAmbientColor" << QColor(255, 0, 0) << "Zyn.Light.AmbientColor:255;";
        QTest::newRow("cancel on the white uniform light")
            << "stAmbientColor" << QColor() << "Zyn.Light.AmbientColor:16777215;";
        QTest::newRow("cancel on the white light source")
            << "stLightColor" << QColor() << "Zyn.Light.Color:16777215;";
    }

    void colorChoicesAreSentOnEveryTick() {
        QFETCH(QString, swatch);
        QFETCH(QColor, chosen);
        QFETCH(QString, command);
        DialogUnderTest<TfEnv> under;
        auto& [slot, toolbar, turns, form] = under;
        form.ShowAndRaise();
        ChooseColor(form, swatch, chosen);

        QCOMPARE(slot.WaitFor(command), command);
        QCOMPARE(SwatchOf(form, swatch)->Color(),
                 chosen.isValid() ? velmo::FromQColor(chosen) : velmo::clWhite);
        velmo::testing::VerifyResentOnTicks(slot, command, 3);
    }

    void ticksResendTheSwatchColorWhileTheColorDialogIsOpen() {
        DialogUnderTest<TfEnv> under;
        auto& [slot, toolbar, turns, form] = under;
        form.ShowAndRaise();
        ChooseColor(form, u"stLightColor"_s, QColor(0, 255, 0));
        QCOMPARE(slot.WaitFor(u"Zyn.Light.Color:65280;"_s), u"Zyn.Light.Color:65280;"_s);

        const QString white = u"Zyn.Light.AmbientColor:16777215;"_s;
        QCOMPARE(SendWhileOpen(slot, form, u"stAmbientColor"_s, white).sent, white);
    }

    void hidingStopsTheTicksAndShowingResumesThem() {
        DialogUnderTest<TfEnv> under;
        auto& [slot, toolbar, turns, form] = under;
        form.ShowAndRaise();
        ChooseColor(form, u"stLightColor"_s, QColor(0, 0, 255));
        const QString expected = u"Zyn.Light.Color:16711680;"_s;
        QCOMPARE(slot.WaitFor(expected), expected);

        form.hide();
        slot.Take();
        QTest::qWait(kSeveralTicksMs);
        QCOMPARE(slot.Text(), QString());

        form.ShowAndRaise();
        QCOMPARE(slot.WaitFor(expected), expected);
    }

    void strengthSteps_data() {
        velmo::testing::AddSpinStepColumns();
        const int up = Qt::Key_Up;
        const int down = Qt::Key_Down;
        QTest::newRow("light 0 up sends 400")
            << "seLightPower" << 0 << up << 4 << "Zyn.Light.Power:400;";
        QTest::newRow("light 96 up shows 100 and sends 10000")
            << "seLightPower" << 96 << up << 100 << "Zyn.Light.Power:10000;";
        QTest::newRow("light 100 up sends nothing") << "seLightPower" << 100 << up << 100 << "";
        QTest::newRow("light 100 down sends 9600")
            << "seLightPower" << 100 << down << 96 << "Zyn.Light.Power:9600;";
        QTest::newRow("ambient 0 up sends 5")
            << "seAmbientPower" << 0 << up << 5 << "Zyn.Light.Ambient:5;";
        QTest::newRow("ambient 0 down sends nothing") << "seAmbientPower" << 0 << down << 0 << "";
        QTest::newRow("ambient 100 up sends nothing") << "seAmbientPower" << 100 << up << 100 << "";
        QTest::newRow("typing sends nothing") << "seAmbientPower" << 0 << int(Qt::Key_5) << 0 << "";
    }

    void strengthSteps() {
        DialogUnderTest<TfEnv> under;
        auto& [slot, toolbar, turns, form] = under;
        velmo::testing::VerifySpinStep(form, slot);
    }

    void lightPowerClimbsInStepsOf400() {
        DialogUnderTest<TfEnv> under;
        auto& [slot, toolbar, turns, form] = under;
        auto* spin = form.findChild<QSpinBox*>(u"seLightPower"_s);
        for (int shown = 4; shown <= 100; shown += 4) {
            QTest::keyClick(spin, Qt::Key_Up);
            QCOMPARE(slot.Text(), u"Zyn.Light.Power:"_s + QString::number(shown * 100) + u';');
        }
    }

    void eachColorDialogKeepsItsOwnCustomColors() {
        DialogSlot slot;
        QWidget toolbar;
        velmo::RepeatTurns turns;
        velmo::TfVisual material(&toolbar, turns);
        TfEnv environment(&toolbar, turns);
        const QColor empty(255, 255, 255);
        const QColor green(0, 255, 0);
        const QColor blue(0, 0, 255);

        QCOMPARE(VisitCustomColors(material, u"stDiffuse"_s, green, true), empty);
        QCOMPARE(VisitCustomColors(environment, u"stLightColor"_s, blue, false), empty);
        // The cancelled blue was not taken over.
        QCOMPARE(VisitCustomColors(environment, u"stLightColor"_s, blue, true), empty);
        QCOMPARE(VisitCustomColors(material, u"stAmbience"_s, green, false), green);
        QCOMPARE(VisitCustomColors(environment, u"stAmbientColor"_s, blue, false), blue);
    }

    void windowLifecycle() { velmo::testing::VerifyQuietToolWindowLifecycle<TfEnv>(); }
};

QTEST_MAIN(EnvDialogTest)
#include "env_dialog_test.moc"
