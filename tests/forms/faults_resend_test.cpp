// The colour dialogs' timers send their colour on every beat: a repeat never replaces a message
// that another party has not taken yet, and two open dialogs both reach the module.
#include <QMap>
#include <QSet>
#include <QTest>
#include <functional>

#include "Tbx/dialogs/env.h"
#include "Tbx/dialogs/visual.h"
#include "support/color_dialog_steps.h"
#include "support/dialog_slot.h"

using namespace Qt::StringLiterals;
using velmo::testing::ChooseColor;
using velmo::testing::DialogSlot;
using velmo::testing::kSeveralTicksMs;

// The material and the environment dialog, both showing, on a slot of their own.
struct BothColourDialogs {
    DialogSlot slot;
    QWidget toolbar;
    // One line for both, as their toolbar hands it to each.
    velmo::RepeatTurns turns;
    velmo::TfVisual visual{&toolbar, turns};
    velmo::TfEnv env{&toolbar, turns};

    BothColourDialogs() {
        visual.ShowAndRaise();
        env.ShowAndRaise();
    }
};

class FaultsResendTest : public QObject {
    Q_OBJECT

  private Q_SLOTS:
    void repeatsLeaveAnotherPartysMessage_data() {
        QTest::addColumn<bool>("material");
        QTest::addColumn<QString>("foreign");
        QTest::newRow("material dialog, a length for the toolbar")
            << true << u"Tbx.File.Length:60000;"_s;
        QTest::newRow("material dialog, a pause for the player")
            << true << u"Kvo.File.State:Pause;"_s;
        QTest::newRow("environment dialog, a position for the toolbar")
            << false << u"Tbx.File.Position:250;"_s;
    }

    void repeatsLeaveAnotherPartysMessage() {
        QFETCH(bool, material);
        QFETCH(QString, foreign);
        DialogSlot slot;
        QWidget toolbar;
        velmo::RepeatTurns turns;
        velmo::TfVisual visual(&toolbar, turns);
        velmo::TfEnv env(&toolbar, turns);
        velmo::ToolWindow& form = material ? static_cast<velmo::ToolWindow&>(visual) : env;
        const QString swatch = material ? u"stDiffuse"_s : u"stLightColor"_s;
        const QString command =
            material ? u"Zyn.Object.Diffuse:65280;"_s : u"Zyn.Light.Color:65280;"_s;
        form.ShowAndRaise();
        ChooseColor(form, swatch, QColor(0, 255, 0));
        QCOMPARE(slot.WaitFor(command), command);

        velmo::MailboxStore other;
        other.Open();
        other.Write(foreign.toStdString());
        QTest::qWait(kSeveralTicksMs);
        QCOMPARE(slot.Text(), foreign);

        slot.Take();
        QCOMPARE(slot.WaitFor(command), command);
    }

    void twoOpenColourDialogsBothReachTheModule() {
        BothColourDialogs dialogs;
        ChooseColor(dialogs.visual, u"stDiffuse"_s, QColor(255, 0, 0));
        ChooseColor(dialogs.env, u"stAmbientColor"_s, QColor(0, 0, 255));
        const QMap<QString, int> taken =
            TakeEverything(dialogs.slot, [](const QMap<QString, int>&) { return false; });
        QCOMPARE(
            QSet<QString>(taken.keyBegin(), taken.keyEnd()),
            (QSet<QString>{u"Zyn.Object.Diffuse:255;"_s, u"Zyn.Light.AmbientColor:16711680;"_s}));
    }

    // Both dialogs' timers fire in the same turn of the event loop: each one's repeat still
    // gets into the empty slot in turn, not only the one that fires first.
    void twoOpenColourDialogsRepeatInTurn() {
        BothColourDialogs dialogs;
        ChooseColor(dialogs.visual, u"stDiffuse"_s, QColor(255, 0, 0));
        ChooseColor(dialogs.env, u"stLightColor"_s, QColor(0, 0, 255));
        const QString diffuse = u"Zyn.Object.Diffuse:255;"_s;
        const QString light = u"Zyn.Light.Color:16711680;"_s;
        const auto bothRepeated = [&](const QMap<QString, int>& counts) {
            return counts.value(diffuse) >= 4 && counts.value(light) >= 4;
        };
        const QMap<QString, int> taken = TakeEverything(dialogs.slot, bothRepeated, 15000);
        QVERIFY2(bothRepeated(taken),
                 qPrintable(u"diffuse %1 times, light colour %2 times"_s.arg(taken.value(diffuse))
                                .arg(taken.value(light))));
    }

  private:
    // A module that takes every message as it sees it, until done(what it took) or the bound.
    static QMap<QString, int> TakeEverything(
        DialogSlot& slot, const std::function<bool(const QMap<QString, int>&)>& done,
        int boundMs = 1000) {
        QMap<QString, int> taken;
        QElapsedTimer clock;
        clock.start();
        while (clock.elapsed() < boundMs && !done(taken)) {
            const QString text = slot.Text();
            if (text.startsWith(u"Zyn."_s)) {
                ++taken[text];
                slot.Take();
            }
            QTest::qWait(5);
        }
        return taken;
    }
};

QTEST_MAIN(FaultsResendTest)
#include "faults_resend_test.moc"
