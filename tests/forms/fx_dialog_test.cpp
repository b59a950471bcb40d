// The effects dialog: layout, loading an effect file, sending the list entry again, and the
// constants table that nothing reads.
#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QTableWidget>
#include <QTest>

#include "Tbx/dialogs/fx.h"
#include "support/dialog_fixture.h"
#include "support/dialog_slot.h"
#include "support/form_checks.h"
#include "support/open_dialog_steps.h"

using namespace Qt::StringLiterals;
using velmo::TfFX;
using velmo::testing::DialogSlot;
using velmo::testing::DialogUnderTest;
using velmo::testing::DropDown;
using velmo::testing::Load;
using velmo::testing::MakeDeepFile;
using velmo::testing::MakeFile;
using velmo::testing::OfferedFileTypes;
using velmo::testing::VerifyShownByFileName;

namespace {

// Types keys one by one wherever the focus is (the first key may open a cell editor), then
// Return.
void TypeIntoFocus(const char* keys) {
    for (const char* key = keys; *key != 0; ++key) {
        QTest::keyClick(QApplication::focusWidget(), *key);
    }
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    // The editor hands its text over once the events have run.
    QTest::qWait(0);
}

QComboBox* EffectList(TfFX& form) {
    return form.findChild<QComboBox*>(u"cbEffect"_s);
}

}  // namespace

class FxDialogTest : public QObject {
    Q_OBJECT

  private Q_SLOTS:
    void layout() {
        DialogUnderTest<TfFX> under;
        auto& [slot, toolbar, turns, form] = under;
        QCOMPARE(form.windowTitle(), u"Эффекты"_s);
        QCOMPARE(form.size(), QSize(179, 154));
        velmo::testing::VerifyPlaces(form, {
                                               {"lbEffect", {8, 8, 112, 16}},
                                               {"btnEffect", {128, 8, 41, 20}},
                                               {"cbEffect", {8, 32, 162, 21}},
                                               {"vleEffect", {0, 56, 179, 98}},
                                           });
        const auto* caption = form.findChild<QLabel*>(u"lbEffect"_s);
        QCOMPARE(caption->text(), u"Текущий эффект"_s);
        QCOMPARE(caption->font().pixelSize(), 13);
        const auto* browse = form.findChild<QPushButton*>(u"btnEffect"_s);
        QVERIFY(browse->text().isEmpty());
        QCOMPARE(browse->iconSize(), QSize(16, 16));
        QVERIFY(!EffectList(form)->isEditable());
        QCOMPARE(EffectList(form)->count(), 0);
        QCOMPARE(EffectList(form)->currentIndex(), -1);
        QCOMPARE(form.LastAddedIndex, -1);

        const QStringList order = {u"cbEffect"_s, u"btnEffect"_s, u"vleEffect"_s};
        QCOMPARE(velmo::testing::FocusOrder(form, order), order);
    }

    void constantsTableHoldsSixPresetRows() {
        DialogUnderTest<TfFX> under;
        auto& [slot, toolbar, turns, form] = under;
        form.ShowAndRaise();
        auto* table = form.findChild<QTableWidget*>(u"vleEffect"_s);
        QCOMPARE(table->columnCount(), 2);
        QCOMPARE(table->horizontalHeaderItem(0)->text(), u"Константа"_s);
        QCOMPARE(table->horizontalHeaderItem(1)->text(), u"Значение"_s);
        QVERIFY(table->horizontalHeader()->isVisible());
        QCOMPARE(table->rowCount(), 6);
        for (int row = 0; row < 6; ++row) {
            const QString number = QString::number(row + 1);
            QCOMPARE(table->item(row, 0)->text(), u"Константа "_s + number);
            QCOMPARE(table->item(row, 1)->text(), u"Значение "_s + number);
            QVERIFY(!(table->item(row, 0)->flags() & Qt::ItemIsEditable));
            QVERIFY(table->item(row, 1)->flags() & Qt::ItemIsEditable);
        }
        QCOMPARE(table->columnWidth(0), 77);
        QCOMPARE(table->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
        QCOMPARE(table->frameShape(), QFrame::NoFrame);
    }

    void typingIntoTheConstantsTableWritesNothing() {
        DialogUnderTest<TfFX> under;
        auto& [slot, toolbar, turns, form] = under;
        form.ShowAndRaise();
        QVERIFY(QTest::qWaitForWindowActive(&form));
        auto* table = form.findChild<QTableWidget*>(u"vleEffect"_s);
        table->setFocus();

        table->setCurrentCell(2, 1);
        TypeIntoFocus("0.5");
        QCOMPARE(table->item(2, 1)->text(), u"0.5"_s);

        table->setCurrentCell(3, 0);
        TypeIntoFocus("x");
        QCOMPARE(table->item(3, 0)->text(), u"Константа 4"_s);

        QCOMPARE(table->rowCount(), 6);
        QCOMPARE(slot.Text(), DialogSlot::NeverWritten());
    }

    void loadThenCloseUp_data() {
        QTest::addColumn<QString>("file");
        QTest::newRow("plain path") << "glow.fx";
        QTest::newRow("comma in the path") << "glow, blue,0.psh";
    }

    void loadThenCloseUp() {
        QFETCH(QString, file);
        DialogUnderTest<TfFX> under;
        auto& [slot, toolbar, turns, form] = under;
        form.ShowAndRaise();
        const QString path = MakeFile(slot, file);

        Load(form, u"btnEffect"_s, path);
        QCOMPARE(slot.Text(), u"Zyn.Object.Effect:"_s + path + u';');
        QCOMPARE(EffectList(form)->currentText(), path);
        QCOMPARE(form.LastAddedIndex, 0);

        slot.Take();
        DropDown(EffectList(form), -1);
        QCOMPARE(slot.Text(), u"Zyn.Object.Effect:"_s + path + u",0;"_s);
    }

    void pickingAnEntrySendsIt() {
        DialogUnderTest<TfFX> under;
        auto& [slot, toolbar, turns, form] = under;
        form.ShowAndRaise();
        const QString first = MakeFile(slot, u"first.fx"_s);
        const QString second = MakeFile(slot, u"second.fx"_s);
        Load(form, u"btnEffect"_s, first);
        Load(form, u"btnEffect"_s, second);
        QComboBox* list = EffectList(form);
        DropDown(list, 0);
        QCOMPARE(list->currentText(), first);
        QCOMPARE(slot.Text(), u"Zyn.Object.Effect:"_s + first + u",0;"_s);
    }

    void aLongPathShowsItsFileName() {
        DialogUnderTest<TfFX> under;
        auto& [slot, toolbar, turns, form] = under;
        form.ShowAndRaise();
        const QString deep = MakeDeepFile(slot, u"glow.fx"_s);
        const QString near = MakeFile(slot, u"dim.fx"_s);
        Load(form, u"btnEffect"_s, deep);
        QCOMPARE(slot.Text(), u"Zyn.Object.Effect:"_s + deep + u';');
        VerifyShownByFileName(EffectList(form), deep);
        if (QTest::currentTestFailed()) {
            return;
        }
        Load(form, u"btnEffect"_s, near);
        QCOMPARE(EffectList(form)->toolTip(), near);
        DropDown(EffectList(form), 0);
        QCOMPARE(slot.Text(), u"Zyn.Object.Effect:"_s + deep + u",0;"_s);
        VerifyShownByFileName(EffectList(form), deep);
    }

    void sameFileTwiceGivesTwoEntries() {
        DialogUnderTest<TfFX> under;
        auto& [slot, toolbar, turns, form] = under;
        form.ShowAndRaise();
        const QString path = MakeFile(slot, u"glow.fx"_s);
        Load(form, u"btnEffect"_s, path);
        Load(form, u"btnEffect"_s, path);
        QCOMPARE(EffectList(form)->count(), 2);
        QCOMPARE(EffectList(form)->itemText(0), path);
        QCOMPARE(EffectList(form)->itemText(1), path);
        QCOMPARE(EffectList(form)->currentIndex(), 1);
        QCOMPARE(form.LastAddedIndex, 1);
    }

    void nothingIsSentWithoutAnEntryOrAUserCloseUp() {
        DialogUnderTest<TfFX> under;
        auto& [slot, toolbar, turns, form] = under;
        form.ShowAndRaise();
        Load(form, u"btnEffect"_s, QString());
        QCOMPARE(EffectList(form)->count(), 0);
        QCOMPARE(form.LastAddedIndex, -1);
        QTest::mouseClick(EffectList(form), Qt::LeftButton);
        QTest::qWait(0);
        QCOMPARE(slot.Text(), DialogSlot::NeverWritten());

        // The keyboard on the closed list moves the selection and writes nothing.
        const QString first = MakeFile(slot, u"first.fx"_s);
        const QString second = MakeFile(slot, u"second.fx"_s);
        Load(form, u"btnEffect"_s, first);
        Load(form, u"btnEffect"_s, second);
        slot.Take();
        EffectList(form)->setFocus();
        QTest::keyClick(EffectList(form), Qt::Key_Up);
        QTest::qWait(0);
        QCOMPARE(EffectList(form)->currentText(), first);
        QCOMPARE(slot.Text(), QString());
    }

    void openDialogOffersTheEffectFilters() {
        DialogUnderTest<TfFX> under;
        auto& [slot, toolbar, turns, form] = under;
        QCOMPARE(OfferedFileTypes(form, u"btnEffect"_s).all,
                 QStringList({u"All Effects (*.fx;*.psh)"_s, u"DirectX Effects (*.fx)"_s,
                              u"Pixel Shaders (*.psh)"_s}));
    }

    void windowLifecycle() { velmo::testing::VerifyQuietToolWindowLifecycle<TfFX>(); }
};

QTEST_MAIN(FxDialogTest)
#include "fx_dialog_test.moc"
