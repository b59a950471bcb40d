// The material dialog: layout, the colour swatches with their timer, spin boxes and check boxes.
#include <QCheckBox>
#include <QColorDialog>
#include <QLabel>
#include <QSpinBox>
#include <QStyleOptionSpinBox>
#include <QTest>

#include "Tbx/dialogs/visual.h"
#include "support/color_dialog_steps.h"
#include "support/dialog_fixture.h"
#include "support/dialog_slot.h"
#include "support/form_checks.h"
#include "support/modal_dialog.h"
#include "support/spin_box_steps.h"

using namespace Qt::StringLiterals;
using velmo::TfVisual;
using velmo::testing::ChooseColor;
using velmo::testing::DialogSlot;
using velmo::testing::DialogUnderTest;
using velmo::testing::kSeveralTicksMs;
using velmo::testing::SendWhileOpen;
using velmo::testing::SentWhileOpen;
using velmo::testing::SwatchOf;
using velmo::testing::WhenModal;

class VisualDialogTest : public QObject {
    Q_OBJECT

  private Q_SLOTS:
    void layout() {
        DialogUnderTest<TfVisual> under;
        auto& [slot, toolbar, turns, form] = under;
        QCOMPARE(form.windowTitle(), QStringLiteral("Визуальные настройки"));
        QCOMPARE(form.size(), QSize(184, 195));
        QVERIFY(form.windowFlags() & Qt::Tool);
        velmo::testing::VerifyPlaces(form, {
                                               {"lbDiffuse", {8, 8, 120, 16}},
                                               {"stDiffuse", {136, 8, 41, 17}},
                                               {"lbAmbience", {8, 32, 120, 16}},
                                               {"stAmbience", {135, 32, 41, 17}},
                                               {"lbSpecular", {8, 56, 120, 16}},
                                               {"stSpecular", {135, 56, 41, 17}},
                                               {"lbEmissive", {8, 80, 121, 16}},
                                               {"stEmissive", {135, 80, 41, 17}},
                                               {"bvSlash", {0, 100, 185, 2}},
                                               {"lbSpecularPower", {8, 106, 121, 16}},
                                               {"seSpecularPower", {128, 104, 49, 22}},
                                               {"lbSmoothing", {8, 130, 121, 16}},
                                               {"seSmoothing", {127, 128, 49, 22}},
                                               {"bvSlash2", {-1, 152, 185, 2}},
                                               {"cbWireframe", {8, 160, 169, 17}},
                                               {"cbLight", {8, 176, 169, 17}},
                                           });
        const std::pair<const char*, QString> captions[] = {
            {"lbDiffuse", QStringLiteral("Цвет рассеивания")},
            {"lbAmbience", QStringLiteral("Цвет окружения")},
            {"lbSpecular", QStringLiteral("Цвет отражения")},
            {"lbEmissive", QStringLiteral("Цвет эмиссии")},
            {"lbSpecularPower", QStringLiteral("Сила отражения")},
            {"lbSmoothing", QStringLiteral("Сглаживание")},
        };
        for (const auto& [name, caption] : captions) {
            const auto* label = form.findChild<QLabel*>(QString::fromUtf8(name));
            QCOMPARE(label->text(), caption);
            QCOMPARE(label->font().pixelSize(), 13);
            QCOMPARE(label->alignment() & Qt::AlignVertical_Mask, Qt::Alignment(Qt::AlignVCenter));
        }
        const auto* wireframe = form.findChild<QCheckBox*>(QStringLiteral("cbWireframe"));
        QCOMPARE(wireframe->text(), QStringLiteral("Каркасное отображение"));
        QCOMPARE(wireframe->font().pixelSize(), 11);
        QCOMPARE(wireframe->font().family(), QStringLiteral("MS Sans Serif"));
        QCOMPARE(form.findChild<QCheckBox*>(QStringLiteral("cbLight"))->text(),
                 QStringLiteral("Реакция на освещение"));

        const QStringList order = {u"stDiffuse"_s,   u"stAmbience"_s,      u"stSpecular"_s,
                                   u"stEmissive"_s,  u"seSpecularPower"_s, u"seSmoothing"_s,
                                   u"cbWireframe"_s, u"cbLight"_s};
        QCOMPARE(velmo::testing::FocusOrder(form, order), order);
    }

    void initialState() {
        DialogUnderTest<TfVisual> under;
        auto& [slot, toolbar, turns, form] = under;
        QCOMPARE(form.ColorTarget, velmo::mcNone);
        QCOMPARE(form.HeldColor, velmo::clWhite);
        for (const char* name : {"stDiffuse", "stAmbience", "stSpecular", "stEmissive"}) {
            QCOMPARE(SwatchOf(form, QString::fromUtf8(name))->Color(), velmo::clWhite);
        }
        QCOMPARE(form.findChild<QSpinBox*>(QStringLiteral("seSpecularPower"))->value(), 0);
        QCOMPARE(form.findChild<QSpinBox*>(QStringLiteral("seSmoothing"))->value(), 50);
        QVERIFY(!form.findChild<QCheckBox*>(QStringLiteral("cbWireframe"))->isChecked());
        QVERIFY(!form.findChild<QCheckBox*>(QStringLiteral("cbLight"))->isChecked());
        QVERIFY(!form.isVisible());
    }

    void nothingWrittenBeforeASwatchIsClicked() {
        DialogUnderTest<TfVisual> under;
        auto& [slot, toolbar, turns, form] = under;
        QTest::qWait(kSeveralTicksMs);
        form.ShowAndRaise();
        QTest::qWait(kSeveralTicksMs);
        form.hide();
        QCOMPARE(slot.Text(), DialogSlot::NeverWritten());
    }

    void confirmedColorIsSentOnEveryTick_data() {
        QTest::addColumn<QString>("swatch");
        QTest::addColumn<QColor>("chosen");
        QTest::addColumn<QString>("command");
        QTest::newRow("pure red on diffuse")
            << "stDiffuse" << QColor(255, 0, 0) << "Zyn.Object.Diffuse:255;";
        QTest::newRow("pure blue on diffuse")
            << "stDiffuse" << QColor(0, 0, 255) << "Zyn.Object.Diffuse:16711680;";
        QTest::newRow("green on specular")
            << "stSpecular" << QColor(0, 255, 0) << "Zyn.Object.Specular:65280;";
        QTest::newRow("mixed on ambience")
            << "stAmbience" << QColor(1, 2, 3) << "Zyn.Object.Ambience:197121;";
        QTest::newRow("black on emissive")
            << "stEmissive" << QColor(0, 0, 0) << "Zyn.Object.Emissive:0;";
    }

    void confirmedColorIsSentOnEveryTick() {
        QFETCH(QString, swatch);
        QFETCH(QColor, chosen);
        QFETCH(QString, command);
        DialogUnderTest<TfVisual> under;
        auto& [slot, toolbar, turns, form] = under;
        form.ShowAndRaise();
        ChooseColor(form, swatch, chosen);

        const QString& expected = command;
        QCOMPARE(slot.WaitFor(expected), expected);
        QCOMPARE(SwatchOf(form, swatch)->Color(), velmo::FromQColor(chosen));
        velmo::testing::VerifyResentOnTicks(slot, expected, 3);
    }

    void cancelOnAWhiteSwatchSendsWhite() {
        DialogUnderTest<TfVisual> under;
        auto& [slot, toolbar, turns, form] = under;
        form.ShowAndRaise();
        ChooseColor(form, QStringLiteral("stAmbience"), QColor());
        QCOMPARE(form.ColorTarget, velmo::mcAmbience);
        QCOMPARE(slot.WaitFor(u"Zyn.Object.Ambience:16777215;"_s),
                 u"Zyn.Object.Ambience:16777215;"_s);
        QCOMPARE(SwatchOf(form, QStringLiteral("stAmbience"))->Color(), velmo::clWhite);
    }

    void ticksResendTheSwatchColorWhileTheColorDialogIsOpen() {
        DialogUnderTest<TfVisual> under;
        auto& [slot, toolbar, turns, form] = under;
        form.ShowAndRaise();
        ChooseColor(form, QStringLiteral("stDiffuse"), QColor(255, 0, 0));
        QCOMPARE(slot.WaitFor(u"Zyn.Object.Diffuse:255;"_s), u"Zyn.Object.Diffuse:255;"_s);

        // The held colour is red now; the white ambience swatch must still be sent as white.
        const QString white = u"Zyn.Object.Ambience:16777215;"_s;
        QCOMPARE(SendWhileOpen(slot, form, u"stAmbience"_s, white).sent, white);

        // Reopened on the red diffuse swatch: red goes on while the user looks at blue.
        const SentWhileOpen duringDiffuse =
            SendWhileOpen(slot, form, u"stDiffuse"_s, u"Zyn.Object.Diffuse:255;"_s);
        QCOMPARE(duringDiffuse.sent, u"Zyn.Object.Diffuse:255;"_s);
        QCOMPARE(duringDiffuse.offered, QColor(255, 0, 0));
        slot.Take();
        QCOMPARE(slot.WaitFor(u"Zyn.Object.Diffuse:255;"_s), u"Zyn.Object.Diffuse:255;"_s);
    }

    void spaceOnAFocusedSwatchOpensTheColorDialog() {
        DialogUnderTest<TfVisual> under;
        auto& [slot, toolbar, turns, form] = under;
        form.ShowAndRaise();
        WhenModal<QColorDialog>([](QColorDialog* dialog) {
            dialog->setCurrentColor(QColor(255, 0, 0));
            dialog->accept();
        });
        QTest::keyClick(SwatchOf(form, QStringLiteral("stEmissive")), Qt::Key_Space);
        QCOMPARE(form.ColorTarget, velmo::mcEmissive);
        QCOMPARE(slot.WaitFor(u"Zyn.Object.Emissive:255;"_s), u"Zyn.Object.Emissive:255;"_s);
    }

    void hidingStopsTheTicksAndShowingResumesThem() {
        DialogUnderTest<TfVisual> under;
        auto& [slot, toolbar, turns, form] = under;
        form.ShowAndRaise();
        ChooseColor(form, QStringLiteral("stEmissive"), QColor(0, 0, 255));
        const QString expected = u"Zyn.Object.Emissive:16711680;"_s;
        QCOMPARE(slot.WaitFor(expected), expected);

        QVERIFY(form.close());
        slot.Take();
        QTest::qWait(kSeveralTicksMs);
        QCOMPARE(slot.Text(), QString());

        form.ShowAndRaise();
        QCOMPARE(slot.WaitFor(expected), expected);
    }

    void minimisedStillCountsAsShowing() {
        DialogUnderTest<TfVisual> under;
        auto& [slot, toolbar, turns, form] = under;
        form.ShowAndRaise();
        ChooseColor(form, QStringLiteral("stSpecular"), QColor(0, 255, 0));
        form.showMinimized();
        slot.Take();
        QCOMPARE(slot.WaitFor(u"Zyn.Object.Specular:65280;"_s), u"Zyn.Object.Specular:65280;"_s);
    }

    void spinBoxSteps_data() {
        velmo::testing::AddSpinStepColumns();
        const int up = Qt::Key_Up;
        const int down = Qt::Key_Down;
        QTest::newRow("power 990 up clamps to 999")
            << "seSpecularPower" << 990 << up << 999 << "Zyn.Object.SpecularPower:999;";
        QTest::newRow("power 999 up sends nothing") << "seSpecularPower" << 999 << up << 999 << "";
        QTest::newRow("power 999 down is 989")
            << "seSpecularPower" << 999 << down << 989 << "Zyn.Object.SpecularPower:989;";
        QTest::newRow("power 0 down sends nothing") << "seSpecularPower" << 0 << down << 0 << "";
        QTest::newRow("power 0 up is 10")
            << "seSpecularPower" << 0 << up << 10 << "Zyn.Object.SpecularPower:10;";
        QTest::newRow("smoothing 50 up is 52")
            << "seSmoothing" << 50 << up << 52 << "Zyn.Object.Smoothing:52;";
        QTest::newRow("smoothing 50 down is 48")
            << "seSmoothing" << 50 << down << 48 << "Zyn.Object.Smoothing:48;";
        QTest::newRow("smoothing 100 up sends nothing") << "seSmoothing" << 100 << up << 100 << "";
        QTest::newRow("smoothing 0 down sends nothing") << "seSmoothing" << 0 << down << 0 << "";
        QTest::newRow("typing sends nothing") << "seSmoothing" << 50 << int(Qt::Key_7) << 50 << "";
        QTest::newRow("page up sends nothing")
            << "seSpecularPower" << 0 << int(Qt::Key_PageUp) << 0 << "";
    }

    void spinBoxSteps() {
        DialogUnderTest<TfVisual> under;
        auto& [slot, toolbar, turns, form] = under;
        velmo::testing::VerifySpinStep(form, slot);
    }

    void spinBoxArrowButtonsStepAndTypingIsRefused() {
        DialogUnderTest<TfVisual> under;
        auto& [slot, toolbar, turns, form] = under;
        form.ShowAndRaise();
        auto* spin = form.findChild<QSpinBox*>(QStringLiteral("seSpecularPower"));
        QStyleOptionSpinBox option;
        option.initFrom(spin);
        option.subControls = QStyle::SC_SpinBoxUp | QStyle::SC_SpinBoxDown;
        option.stepEnabled = QAbstractSpinBox::StepUpEnabled;
        const QRect upArrow =
            spin->style()->subControlRect(QStyle::CC_SpinBox, &option, QStyle::SC_SpinBoxUp, spin);
        QTest::mouseClick(spin, Qt::LeftButton, {}, upArrow.center());
        QCOMPARE(spin->value(), 10);
        QCOMPARE(slot.Text(), u"Zyn.Object.SpecularPower:10;"_s);

        slot.Take();
        QTest::keyClicks(spin, QStringLiteral("45"));
        QTest::keyClick(spin, Qt::Key_Backspace);
        QTest::keyClick(spin, Qt::Key_Enter);
        QCOMPARE(spin->value(), 10);
        QCOMPARE(slot.Text(), QString());
    }

    void checkBoxSenses_data() {
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("checkedCommand");
        QTest::addColumn<QString>("uncheckedCommand");
        QTest::newRow("wireframe") << "cbWireframe"
                                   << "Zyn.Object.Wireframe:1;"
                                   << "Zyn.Object.Wireframe:0;";
        QTest::newRow("lighting") << "cbLight"
                                  << "Zyn.Object.Light:0;"
                                  << "Zyn.Object.Light:1;";
    }

    void checkBoxSenses() {
        QFETCH(QString, box);
        QFETCH(QString, checkedCommand);
        QFETCH(QString, uncheckedCommand);
        DialogUnderTest<TfVisual> under;
        auto& [slot, toolbar, turns, form] = under;
        form.ShowAndRaise();
        auto* check = form.findChild<QCheckBox*>(box);
        QTest::mouseClick(check, Qt::LeftButton);
        QVERIFY(check->isChecked());
        QCOMPARE(slot.Text(), checkedCommand);
        QTest::mouseClick(check, Qt::LeftButton);
        QVERIFY(!check->isChecked());
        QCOMPARE(slot.Text(), uncheckedCommand);
    }

    void windowLifecycle() { velmo::testing::VerifyQuietToolWindowLifecycle<TfVisual>(); }
};

QTEST_MAIN(VisualDialogTest)
#include "visual_dialog_test.moc"
