// Opening a file through the toolbar's own open dialog: its filter and the routing on confirm.
#include <QFileDialog>
#include <QLineEdit>

#include "support/modal_dialog.h"
#include "support/refused_path.h"
#include "support/toolbar_fixture.h"

using namespace velmo;
using velmo::test::ToolbarUnderTest;

class ToolbarOpenTest : public QObject {
    Q_OBJECT

  private Q_SLOTS:
    void dialogOffersTheFiveFilters();
    void confirmingRoutesWhileTheDialogShows_data();
    void confirmingRoutesWhileTheDialogShows();
    void cancellingChangesNothing();
    void secondOpenComesBackOnTheLastFileSelected();
    void pathHoldingASemicolonIsRefused();
};

void ToolbarOpenTest::dialogOffersTheFiveFilters() {
    ToolbarUnderTest toolbar;
    QFileDialog* dialog = toolbar.form->odOpen();
    const QStringList filters = dialog->nameFilters();
    QCOMPARE(filters.size(), 5);
    QVERIFY(
        filters[0].startsWith(QStringLiteral("All files (Video, Audio, 3D, Images) (*.avi *.wmv")));
    QVERIFY(filters[0].endsWith(QStringLiteral("*.3ds *.x *.xof *.bsp)")));
    QCOMPARE(filters[1],
             QStringLiteral("All video (*.avi;*.wmv;*.mpg;*.mpeg) (*.avi *.wmv *.mpg *.mpeg)"));
    QCOMPARE(filters[4], QStringLiteral("All 3D (*.3ds;*.x;*.xof;*.bsp) (*.3ds *.x *.xof *.bsp)"));
    QVERIFY(dialog->testOption(QFileDialog::HideNameFilterDetails));
    QCOMPARE(dialog->fileMode(), QFileDialog::ExistingFiles);
    // The user sees the descriptions as written.
    QCOMPARE(dialog->selectedNameFilter(), QStringLiteral("All files (Video, Audio, 3D, Images)"));
}

void ToolbarOpenTest::confirmingRoutesWhileTheDialogShows_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("written");
    QTest::addColumn<int>("mode");
    QTest::newRow("video") << "Clip.AVI"
                           << "Kvo.File.Open:%1;" << int(mmVideo);
    QTest::newRow("audio") << "Rock & Roll.mp3"
                           << "Kvo.File.Open:%1;" << int(mmAudio);
    QTest::newRow("model") << "tank.md2"
                           << "Zyn.File.Open:%1;" << int(mm3D);
    QTest::newRow("image") << "photo.jpg"
                           << "" << int(mmNone);
}

void ToolbarOpenTest::confirmingRoutesWhileTheDialogShows() {
    QFETCH(QString, name);
    QFETCH(QString, written);
    QFETCH(int, mode);
    ToolbarUnderTest toolbar;
    const QString path = toolbar.sandbox.workFolder() + u'/' + name;
    // The dialog takes several files at once, which must exist.
    QFile(path).open(QIODevice::WriteOnly);
    bool visibleWhileRouting = false;
    QObject::connect(toolbar.form->odOpen(), &QFileDialog::fileSelected, toolbar.form.get(),
                     [&] { visibleWhileRouting = toolbar.form->odOpen()->isVisible(); });
    velmo::testing::WhenModal<QFileDialog>(
        [&](QFileDialog* dialog) { velmo::testing::TypeFileName(dialog, path); });
    QTest::mouseClick(toolbar.label("lbOpen"), Qt::LeftButton);
    QVERIFY(!toolbar.form->odOpen()->isVisible());
    QVERIFY(visibleWhileRouting);
    QCOMPARE(toolbar.state().FilePath, path.toStdString());
    QCOMPARE(toolbar.sandbox.slot(), written.isEmpty() ? QString() : written.arg(path));
    QCOMPARE(int(toolbar.state().RequestedMode), mode);
    if (mode == mmAudio) {
        QCOMPARE(toolbar.label("lbFilename")->text(), name);
    }
}

void ToolbarOpenTest::cancellingChangesNothing() {
    ToolbarUnderTest toolbar;
    velmo::testing::WhenModal<QFileDialog>([](QFileDialog* dialog) { dialog->reject(); });
    QTest::mouseClick(toolbar.label("lbOpen"), Qt::LeftButton);
    QCOMPARE(toolbar.sandbox.slot(), QString());
    QCOMPARE(toolbar.state().RequestedMode, mmNone);
    QVERIFY(toolbar.state().FilePath.empty());
}

void ToolbarOpenTest::secondOpenComesBackOnTheLastFileSelected() {
    ToolbarUnderTest toolbar;
    QDir(toolbar.sandbox.workFolder()).mkpath(QStringLiteral("media"));
    const QString media = toolbar.sandbox.workFolder() + QStringLiteral("/media");
    QFile(media + QStringLiteral("/Clip.AVI")).open(QIODevice::WriteOnly);
    velmo::testing::WhenModal<QFileDialog>([&](QFileDialog* dialog) {
        velmo::testing::TypeFileName(dialog, media + QStringLiteral("/Clip.AVI"));
    });
    QTest::mouseClick(toolbar.label("lbOpen"), Qt::LeftButton);

    QString folder;
    QString name;
    QString typed;
    velmo::testing::WhenModal<QFileDialog>([&](QFileDialog* dialog) {
        folder = dialog->directory().absolutePath();
        auto* field = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        name = field->text();
        // The focus leaves the dialog and comes back, as from another window.
        field->clearFocus();
        QCoreApplication::processEvents();
        field->setFocus(Qt::ActiveWindowFocusReason);
        QTest::qWait(20);
        QTest::keyClicks(field, QStringLiteral("ship.x"));
        typed = field->text();
        dialog->reject();
    });
    QTest::mouseClick(toolbar.label("lbOpen"), Qt::LeftButton);
    QCOMPARE(folder, QDir(media).absolutePath());
    QCOMPARE(name, QStringLiteral("Clip.AVI"));
    QCOMPARE(typed, QStringLiteral("ship.x"));
}

void ToolbarOpenTest::pathHoldingASemicolonIsRefused() {
    ToolbarUnderTest toolbar;
    test::ErrorLog errors;
    const QString path = test::MakeSemicolonFile(toolbar);
    velmo::testing::WhenModal<QFileDialog>(
        [&](QFileDialog* dialog) { velmo::testing::TypeFileName(dialog, path); });
    QTest::mouseClick(toolbar.label("lbOpen"), Qt::LeftButton);
    test::VerifyRefused(toolbar, errors, path);
}

VELMO_TEST_MAIN(ToolbarOpenTest)
#include "toolbar_open_test.moc"
