// The texture dialog: layout, loading files for the five layers and sending list entries again.
#include <QAbstractItemView>
#include <QComboBox>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include "Tbx/dialogs/texture.h"
#include "support/dialog_fixture.h"
#include "support/dialog_slot.h"
#include "support/form_checks.h"
#include "support/modal_dialog.h"
#include "support/open_dialog_steps.h"

using namespace Qt::StringLiterals;
using velmo::TfTexture;
using velmo::testing::DialogSlot;
using velmo::testing::DialogUnderTest;
using velmo::testing::DropDown;
using velmo::testing::Entries;
using velmo::testing::Load;
using velmo::testing::MakeDeepFile;
using velmo::testing::MakeFile;
using velmo::testing::OfferedFileTypes;
using velmo::testing::TypeFileName;
using velmo::testing::VerifyShownByFileName;
using velmo::testing::WhenModal;

namespace {

const QStringList kLists = {u"cbTexture"_s, u"cbLightMap"_s, u"cbBlendMap"_s, u"cbDetailMap"_s,
                            u"cbSphereMap"_s};

QComboBox* ListOf(QWidget& form, const QString& name) {
    return form.findChild<QComboBox*>(name);
}

}  // namespace

class TextureDialogTest : public QObject {
    Q_OBJECT

  private Q_SLOTS:
    void layout() {
        DialogUnderTest<TfTexture> under;
        auto& [slot, toolbar, turns, form] = under;
        QCOMPARE(form.windowTitle(), u"Текстурирование"_s);
        QCOMPARE(form.size(), QSize(344, 130));
        velmo::testing::VerifyPlaces(form, {
                                               {"lbTexture", {8, 8, 127, 16}},
                                               {"cbTexture", {144, 8, 145, 21}},
                                               {"btnTexture", {296, 8, 41, 20}},
                                               {"lbLightMap", {8, 32, 129, 16}},
                                               {"cbLightMap", {144, 32, 145, 21}},
                                               {"btnLightMap", {295, 32, 41, 20}},
                                               {"lbBlendMap", {8, 56, 129, 16}},
                                               {"cbBlendMap", {144, 56, 145, 21}},
                                               {"btnBlendMap", {295, 56, 41, 20}},
                                               {"lbDetailMap", {8, 80, 129, 16}},
                                               {"cbDetailMap", {144, 80, 145, 21}},
                                               {"btnDetailMap", {295, 80, 41, 20}},
                                               {"lbSphereMap", {8, 104, 137, 16}},
                                               {"cbSphereMap", {144, 104, 145, 21}},
                                               {"btnSphereMap", {295, 104, 41, 20}},
                                           });
        const std::pair<const char*, QString> captions[] = {
            {"lbTexture", u"Основная текстура"_s},    {"lbLightMap", u"Текстура света"_s},
            {"lbBlendMap", u"Текстура смешения"_s},   {"lbDetailMap", u"Текстура деталей"_s},
            {"lbSphereMap", u"Текстура отражения"_s},
        };
        for (const auto& [name, caption] : captions) {
            const auto* label = form.findChild<QLabel*>(QString::fromUtf8(name));
            QCOMPARE(label->text(), caption);
            QCOMPARE(label->font().pixelSize(), 13);
        }
        for (const QString& name : kLists) {
            QComboBox* list = ListOf(form, name);
            QVERIFY(!list->isEditable());
            QCOMPARE(list->count(), 0);
            QCOMPARE(list->currentIndex(), -1);
            QCOMPARE(list->font().pixelSize(), 11);
        }
        for (const char* name :
             {"btnTexture", "btnLightMap", "btnBlendMap", "btnDetailMap", "btnSphereMap"}) {
            const auto* button = form.findChild<QPushButton*>(QString::fromUtf8(name));
            QVERIFY(button->text().isEmpty());
            QCOMPARE(button->iconSize(), QSize(16, 16));
            const QImage picture = button->icon().pixmap(16, 16).toImage();
            QCOMPARE(picture.pixelColor(0, 0).alpha(), 0);
            QVERIFY(picture.pixelColor(8, 10).alpha() > 0);
        }
        QCOMPARE(form.TargetLayer, velmo::lyNone);
        QCOMPARE(form.LastAddedIndex, -1);

        const QStringList order = {u"cbTexture"_s,   u"btnTexture"_s,   u"cbLightMap"_s,
                                   u"btnLightMap"_s, u"cbBlendMap"_s,   u"btnBlendMap"_s,
                                   u"cbDetailMap"_s, u"btnDetailMap"_s, u"cbSphereMap"_s,
                                   u"btnSphereMap"_s};
        QCOMPARE(velmo::testing::FocusOrder(form, order), order);
    }

    void openDialogOffersTheImageFilters() {
        DialogUnderTest<TfTexture> under;
        auto& [slot, toolbar, turns, form] = under;
        const auto [offered, selected] = OfferedFileTypes(form, u"btnTexture"_s);
        const QStringList filters = {
            u"All Images (*.jpg;*.jpeg;*.dds;*.png;*.tga;*.dib;*.bmp)"_s,
            u"Jpeg Image File (*.jpg;*.jpeg)"_s,
            u"Bitmap (*.bmp)"_s,
            u"Targa Image (*.tga)"_s,
            u"Portable Network Graphics (*.png)"_s,
            u"Microsift DirectDraw Surface (*.dds)"_s,
            u"DIB (*.dib)"_s,
        };
        QCOMPARE(offered, filters);
        QCOMPARE(selected, filters.first());
    }

    void baseTextureThenSphereMap() {
        DialogUnderTest<TfTexture> under;
        auto& [slot, toolbar, turns, form] = under;
        form.ShowAndRaise();
        const QString a = MakeFile(slot, u"a.bmp"_s);
        const QString b = MakeFile(slot, u"b.png"_s);
        QList<QSignalSpy*> changes;
        for (const QString& name : kLists) {
            changes << new QSignalSpy(ListOf(form, name), &QComboBox::currentIndexChanged);
        }

        Load(form, u"btnTexture"_s, a);
        QCOMPARE(slot.Text(), u"Zyn.Object.Texture:"_s + a + u';');
        Load(form, u"btnSphereMap"_s, b);
        QCOMPARE(slot.Text(), u"Zyn.Object.SphereMap:"_s + b + u';');

        for (const QString& name : kLists) {
            QCOMPARE(Entries(ListOf(form, name)), QStringList({a, b}));
        }
        QCOMPARE(ListOf(form, u"cbTexture"_s)->currentText(), a);
        QCOMPARE(ListOf(form, u"cbSphereMap"_s)->currentText(), b);
        for (const char* name : {"cbLightMap", "cbBlendMap", "cbDetailMap"}) {
            QCOMPARE(ListOf(form, QString::fromUtf8(name))->currentIndex(), -1);
        }
        QCOMPARE(form.LastAddedIndex, 1);
        QCOMPARE(form.TargetLayer, velmo::lySphereMap);
        // The selections the load made were no user changes: the sphere map was sent once.
        QTest::qWait(0);
        for (QSignalSpy* spy : changes) {
            QCOMPARE(spy->count(), 0);
        }
        qDeleteAll(changes);
    }

    void eachLayerSendsItsOwnCommand_data() {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("list");
        QTest::addColumn<QString>("prefix");
        const std::pair<const char*, QString> layers[] = {
            {"base", u"Texture"_s},     {"light", u"LightMap"_s},   {"blend", u"BlendMap"_s},
            {"detail", u"DetailMap"_s}, {"sphere", u"SphereMap"_s},
        };
        for (const auto& [row, layer] : layers) {
            QTest::newRow(row) << u"btn"_s + layer << u"cb"_s + layer
                               << u"Zyn.Object."_s + layer + u':';
        }
    }

    void eachLayerSendsItsOwnCommand() {
        QFETCH(QString, button);
        QFETCH(QString, list);
        QFETCH(QString, prefix);
        DialogUnderTest<TfTexture> under;
        auto& [slot, toolbar, turns, form] = under;
        form.ShowAndRaise();
        const QString first = MakeFile(slot, u"first.tga"_s);
        const QString second = MakeFile(slot, u"second.dds"_s);
        Load(form, u"btnTexture"_s, first);
        Load(form, button, second);
        QCOMPARE(slot.Text(), prefix + second + u';');
        QCOMPARE(ListOf(form, list)->currentText(), second);

        // Picking the other entry in the list applies it to this layer.
        slot.Take();
        DropDown(ListOf(form, list), 0);
        QCOMPARE(ListOf(form, list)->currentText(), first);
        QCOMPARE(slot.Text(), prefix + first + u';');
    }

    void sameFileTwiceGivesTwoEntries() {
        DialogUnderTest<TfTexture> under;
        auto& [slot, toolbar, turns, form] = under;
        form.ShowAndRaise();
        const QString a = MakeFile(slot, u"a.bmp"_s);
        Load(form, u"btnDetailMap"_s, a);
        Load(form, u"btnDetailMap"_s, a);
        QComboBox* detail = ListOf(form, u"cbDetailMap"_s);
        QCOMPARE(Entries(detail), QStringList({a, a}));
        QCOMPARE(detail->currentIndex(), 1);
        QCOMPARE(form.LastAddedIndex, 1);
        QCOMPARE(slot.Text(), u"Zyn.Object.DetailMap:"_s + a + u';');
    }

    void aMissingTypedNameIsLoadedLikeAnyOther() {
        DialogUnderTest<TfTexture> under;
        auto& [slot, toolbar, turns, form] = under;
        form.ShowAndRaise();
        MakeFile(slot, u"there.png"_s);
        WhenModal<QFileDialog>([&](QFileDialog* dialog) {
            dialog->setDirectory(slot.Folder());
            TypeFileName(dialog, u"missing, really.png"_s);
        });
        QTest::mouseClick(form.findChild<QPushButton*>(u"btnBlendMap"_s), Qt::LeftButton);
        const QString missing = slot.Folder() + u"/missing, really.png"_s;
        QCOMPARE(Entries(ListOf(form, u"cbBlendMap"_s)), QStringList({missing}));
        QCOMPARE(slot.Text(), u"Zyn.Object.BlendMap:"_s + missing + u';');
    }

    void cancellingAddsAndSendsNothing() {
        DialogUnderTest<TfTexture> under;
        auto& [slot, toolbar, turns, form] = under;
        form.ShowAndRaise();
        Load(form, u"btnLightMap"_s, QString());
        QCOMPARE(form.TargetLayer, velmo::lyLightMap);
        QCOMPARE(form.LastAddedIndex, -1);
        for (const QString& name : kLists) {
            QCOMPARE(ListOf(form, name)->count(), 0);
        }
        QCOMPARE(slot.Text(), DialogSlot::NeverWritten());
    }

    void openDialogComesBackOnTheLastConfirmedFileAndFilter() {
        DialogUnderTest<TfTexture> under;
        auto& [slot, toolbar, turns, form] = under;
        form.ShowAndRaise();
        const QString a = MakeFile(slot, u"a.bmp"_s);
        WhenModal<QFileDialog>([&](QFileDialog* dialog) {
            dialog->selectNameFilter(dialog->nameFilters().at(2));
            TypeFileName(dialog, a);
        });
        QTest::mouseClick(form.findChild<QPushButton*>(u"btnTexture"_s), Qt::LeftButton);

        // A visit elsewhere that is cancelled leaves nothing behind.
        WhenModal<QFileDialog>([](QFileDialog* dialog) {
            dialog->setDirectory(QDir::rootPath());
            dialog->selectNameFilter(dialog->nameFilters().at(4));
            dialog->reject();
        });
        QTest::mouseClick(form.findChild<QPushButton*>(u"btnLightMap"_s), Qt::LeftButton);

        QString folder;
        QString name;
        QString filter;
        WhenModal<QFileDialog>([&](QFileDialog* dialog) {
            folder = dialog->directory().absolutePath();
            name = dialog->findChild<QLineEdit*>(u"fileNameEdit"_s)->text();
            filter = dialog->findChild<QComboBox*>(u"fileTypeCombo"_s)->currentText();
            dialog->reject();
        });
        QTest::mouseClick(form.findChild<QPushButton*>(u"btnSphereMap"_s), Qt::LeftButton);
        QCOMPARE(folder, QDir(slot.Folder()).absolutePath());
        QCOMPARE(name, u"a.bmp"_s);
        QCOMPARE(filter, u"Bitmap (*.bmp)"_s);
    }

    void openDialogReopensOnTheLastNameSelectedForTyping() {
        DialogUnderTest<TfTexture> under;
        auto& [slot, toolbar, turns, form] = under;
        form.ShowAndRaise();
        QDir(slot.Folder()).mkpath(u"maps"_s);
        const QString missing = slot.Folder() + u"/maps/brick.bmp"_s;
        Load(form, u"btnTexture"_s, missing);

        QString folder;
        QString name;
        QString typed;
        WhenModal<QFileDialog>([&](QFileDialog* dialog) {
            folder = dialog->directory().absolutePath();
            auto* field = dialog->findChild<QLineEdit*>(u"fileNameEdit"_s);
            name = field->text();
            // The focus leaves the dialog and comes back, as from another window.
            field->clearFocus();
            QCoreApplication::processEvents();
            field->setFocus(Qt::ActiveWindowFocusReason);
            QTest::qWait(20);
            QTest::keyClicks(field, u"wood.bmp"_s);
            typed = field->text();
            dialog->reject();
        });
        QTest::mouseClick(form.findChild<QPushButton*>(u"btnLightMap"_s), Qt::LeftButton);
        QCOMPARE(folder, QDir(slot.Folder() + u"/maps"_s).absolutePath());
        QCOMPARE(name, u"brick.bmp"_s);
        QCOMPARE(typed, u"wood.bmp"_s);
    }

    void closingTheDropDownResendsTheSelection() {
        DialogUnderTest<TfTexture> under;
        auto& [slot, toolbar, turns, form] = under;
        form.ShowAndRaise();
        // An empty list does not even open.
        QComboBox* light = ListOf(form, u"cbLightMap"_s);
        QTest::mouseClick(light, Qt::LeftButton);
        QTest::qWait(0);
        QVERIFY(!light->view()->isVisible());
        QCOMPARE(slot.Text(), DialogSlot::NeverWritten());

        const QString a = MakeFile(slot, u"a.bmp"_s);
        Load(form, u"btnTexture"_s, a);
        QComboBox* base = ListOf(form, u"cbTexture"_s);
        slot.Take();
        DropDown(base, -1);
        QCOMPARE(slot.Text(), u"Zyn.Object.Texture:"_s + a + u';');
        slot.Take();
        DropDown(base, 0);
        QCOMPARE(slot.Text(), u"Zyn.Object.Texture:"_s + a + u';');

        // A list that holds entries but has none selected sends nothing.
        slot.Take();
        DropDown(ListOf(form, u"cbBlendMap"_s), -1);
        QCOMPARE(slot.Text(), QString());
    }

    void sphereMapSendsOnChangesOnly() {
        DialogUnderTest<TfTexture> under;
        auto& [slot, toolbar, turns, form] = under;
        form.ShowAndRaise();
        const QString a = MakeFile(slot, u"a.bmp"_s);
        const QString b = MakeFile(slot, u"b.png"_s);
        Load(form, u"btnSphereMap"_s, a);
        Load(form, u"btnTexture"_s, b);
        QComboBox* sphere = ListOf(form, u"cbSphereMap"_s);
        QCOMPARE(sphere->currentIndex(), 0);

        slot.Take();
        DropDown(sphere, -1);
        DropDown(sphere, 0);
        QCOMPARE(slot.Text(), QString());
        DropDown(sphere, 1);
        QCOMPARE(slot.Text(), u"Zyn.Object.SphereMap:"_s + b + u';');
    }

    void downKeyOnClosedLists_data() {
        QTest::addColumn<QString>("list");
        QTest::addColumn<QString>("prefix");  // empty: nothing written
        QTest::newRow("sphere map writes") << "cbSphereMap"
                                           << "Zyn.Object.SphereMap:";
        QTest::newRow("detail map does not") << "cbDetailMap"
                                             << "";
    }

    void downKeyOnClosedLists() {
        QFETCH(QString, list);
        QFETCH(QString, prefix);
        DialogUnderTest<TfTexture> under;
        auto& [slot, toolbar, turns, form] = under;
        form.ShowAndRaise();
        const QString a = MakeFile(slot, u"a.bmp"_s);
        const QString b = MakeFile(slot, u"b.png"_s);
        Load(form, u"btnTexture"_s, a);
        Load(form, u"btnTexture"_s, b);
        QComboBox* combo = ListOf(form, list);
        combo->setFocus();

        for (const QString& entry : {a, b}) {
            slot.Take();
            QTest::keyClick(combo, Qt::Key_Down);
            QTest::qWait(0);
            QCOMPARE(combo->currentText(), entry);
            QCOMPARE(slot.Text(), prefix.isEmpty() ? QString() : prefix + entry + u';');
        }
        // At the last entry the key moves nothing and writes nothing.
        slot.Take();
        QTest::keyClick(combo, Qt::Key_Down);
        QTest::qWait(0);
        QCOMPARE(slot.Text(), QString());
    }

    void longPathsShowTheirFileName() {
        DialogUnderTest<TfTexture> under;
        auto& [slot, toolbar, turns, form] = under;
        form.ShowAndRaise();
        const QString deep = MakeDeepFile(slot, u"brick wall.png"_s);
        const QString near = MakeFile(slot, u"b.png"_s);
        Load(form, u"btnTexture"_s, deep);
        QCOMPARE(slot.Text(), u"Zyn.Object.Texture:"_s + deep + u';');
        VerifyShownByFileName(ListOf(form, u"cbTexture"_s), deep);
        if (QTest::currentTestFailed()) {
            return;
        }

        // A pick by the user shows the same way and still sends the whole path.
        Load(form, u"btnLightMap"_s, near);
        QComboBox* light = ListOf(form, u"cbLightMap"_s);
        QCOMPARE(light->toolTip(), near);
        slot.Take();
        DropDown(light, 0);
        QCOMPARE(slot.Text(), u"Zyn.Object.LightMap:"_s + deep + u';');
        VerifyShownByFileName(light, deep);
    }

    void hidingAndShowingKeepsTheLists() {
        DialogUnderTest<TfTexture> under;
        auto& [slot, toolbar, turns, form] = under;
        form.ShowAndRaise();
        const QString a = MakeFile(slot, u"a.bmp"_s);
        Load(form, u"btnTexture"_s, a);
        slot.Take();
        QVERIFY(form.close());
        form.ShowAndRaise();
        QTest::qWait(0);
        QCOMPARE(ListOf(form, u"cbTexture"_s)->currentText(), a);
        QCOMPARE(ListOf(form, u"cbLightMap"_s)->count(), 1);
        QCOMPARE(slot.Text(), QString());
    }

    void windowLifecycle() { velmo::testing::VerifyQuietToolWindowLifecycle<TfTexture>(); }
};

QTEST_MAIN(TextureDialogTest)
#include "texture_dialog_test.moc"
