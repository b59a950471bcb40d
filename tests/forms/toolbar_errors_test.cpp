// What the user sees of failures: a module's own error report, values too long for a screen,
// and many errors in one box.
#include <QMessageBox>
#include <QScreen>
#include <optional>

#include "support/own_children.h"
#include "support/toolbar_fixture.h"

using namespace velmo;
using velmo::test::ToolbarUnderTest;

namespace {

// The toolbar with live stand-ins for its modules, so that no start fails.
struct QuietToolbar {
    std::optional<test::StandInModules> modules;
    ToolbarUnderTest toolbar{
        [this](const test::ToolbarSandbox& sandbox) { modules.emplace(sandbox.workFolder()); }};
};

QList<QMessageBox*> Boxes() {
    QList<QMessageBox*> boxes;
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (auto* box = qobject_cast<QMessageBox*>(window); box != nullptr && box->isVisible()) {
            boxes << box;
        }
    }
    return boxes;
}

}  // namespace

class ToolbarErrorsTest : public QObject {
    Q_OBJECT

  private Q_SLOTS:
    void fileErrorReportIsShownAndStops();
    void afterAnErrorNothingPlaysUntilANewLength();
    void aHugeValueIsCutToFitTheScreen();
    void laterErrorsJoinTheOpenBox();
};

void ToolbarErrorsTest::fileErrorReportIsShownAndStops() {
    QuietToolbar quiet;
    ToolbarUnderTest& toolbar = quiet.toolbar;
    test::ErrorLog errors;
    toolbar.state().PlayState = psPlaying;
    toolbar.sandbox.setSlot(QStringLiteral("Tbx.File.Error:cannot read;"));
    QTRY_COMPARE(errors.texts, QStringList{QStringLiteral("cannot read.")});
    QCOMPARE(toolbar.sandbox.slot(), QString());
    QCOMPARE(toolbar.state().PlayState, psStopped);
    QTRY_COMPARE(toolbar.label("lbStop")->color(), clRed);
    QCOMPARE(toolbar.label("lbPlay")->text(), QStringLiteral("4"));
    QCOMPARE(Boxes().size(), 1);
    QCOMPARE(Boxes().front()->text(), QStringLiteral("cannot read."));
}

void ToolbarErrorsTest::afterAnErrorNothingPlaysUntilANewLength() {
    QuietToolbar quiet;
    ToolbarUnderTest& toolbar = quiet.toolbar;
    test::ErrorLog errors;
    // Taken by the running timer, whose connection reports the error as the user sees it.
    auto report = [&](const char* message) {
        toolbar.sandbox.setSlot(QString::fromLatin1(message));
        QTRY_COMPARE(toolbar.sandbox.slot(), QString());
    };
    report("Tbx.File.Length:5400;");
    report("Tbx.File.Position:2700;");
    QCOMPARE(toolbar.image("imgSlider")->x(), 152);
    report("Tbx.File.Error:cannot read;");
    QCOMPARE(errors.texts.size(), 1);
    QCOMPARE(toolbar.state().MediaLength, 0);
    QCOMPARE(toolbar.image("imgSlider")->x(), 46);
    for (const char* transport : {"lbPlay", "lbStop"}) {
        QVERIFY2(!toolbar.label(transport)->isEnabled(), transport);
    }
    // Play cannot be clicked, and a late position of the failed file moves nothing.
    QTest::mouseClick(toolbar.label("lbPlay"), Qt::LeftButton);
    QCOMPARE(toolbar.state().PlayState, psStopped);
    report("Tbx.File.Position:4000;");
    QCOMPARE(toolbar.image("imgSlider")->x(), 46);
    QCOMPARE(toolbar.label("lbPlay")->text(), QStringLiteral("4"));

    report("Tbx.File.Length:9000;");
    for (const char* transport : {"lbPlay", "lbStop"}) {
        QVERIFY2(toolbar.label(transport)->isEnabled(), transport);
    }
    report("Tbx.File.Position:4500;");
    QCOMPARE(toolbar.image("imgSlider")->x(), 152);
}

void ToolbarErrorsTest::aHugeValueIsCutToFitTheScreen() {
    QuietToolbar quiet;
    ToolbarUnderTest& toolbar = quiet.toolbar;
    test::ErrorLog errors;
    const QString huge(60 * 1024, u'9');
    toolbar.sandbox.setSlot(QStringLiteral("Tbx.File.Length:x") + huge + u';');
    QTRY_COMPARE(errors.texts.size(), 1);
    const QString shown = QStringLiteral("'x") + huge.left(199) +
                          QStringLiteral("\u2026' is not a valid integer value.");
    QCOMPARE(errors.texts.front(), shown);
    QTRY_COMPARE(Boxes().size(), 1);
    QMessageBox* box = Boxes().front();
    QTRY_VERIFY(box->isVisible());
    const QRect screen = box->screen()->availableGeometry();
    QVERIFY2(box->frameGeometry().width() <= screen.width(),
             qPrintable(QString::number(box->frameGeometry().width())));
    QVERIFY2(box->frameGeometry().height() <= screen.height(),
             qPrintable(QString::number(box->frameGeometry().height())));
}

void ToolbarErrorsTest::laterErrorsJoinTheOpenBox() {
    QuietToolbar quiet;
    ToolbarUnderTest& toolbar = quiet.toolbar;
    test::ErrorLog errors;
    const QStringList values = {QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c"),
                                QStringLiteral("d"), QStringLiteral("e")};
    auto text = [](const QString& value) {
        return QStringLiteral("'%1' is not a valid integer value.").arg(value);
    };
    for (qsizetype i = 0; i < values.size(); ++i) {
        toolbar.sandbox.setSlot(QStringLiteral("Tbx.File.Position:%1;").arg(values[i]));
        QTRY_COMPARE(errors.texts.size(), i + 1);
        QCOMPARE(Boxes().size(), 1);
        QCOMPARE(Boxes().front()->text(), text(values[i]));
    }
    // The newest on top, the three before it below, newest first, and a count of the rest.
    const QStringList earlier = Boxes().front()->informativeText().split(u'\n');
    QCOMPARE(earlier, (QStringList{text(QStringLiteral("d")), text(QStringLiteral("c")),
                                   text(QStringLiteral("b")), QStringLiteral("and 1 more.")}));
    // A failure that repeats changes nothing.
    toolbar.sandbox.setSlot(QStringLiteral("Tbx.File.Position:e;"));
    QTRY_COMPARE(errors.texts.size(), 6);
    QCOMPARE(Boxes().size(), 1);
    QCOMPARE(Boxes().front()->informativeText().split(u'\n'), earlier);

    // Once closed, the next error opens a fresh box of its own.
    Boxes().front()->close();
    QTRY_COMPARE(Boxes().size(), 0);
    toolbar.sandbox.setSlot(QStringLiteral("Tbx.File.Length:z;"));
    QTRY_COMPARE(Boxes().size(), 1);
    QCOMPARE(Boxes().front()->text(), text(QStringLiteral("z")));
    QCOMPARE(Boxes().front()->informativeText(), QString());
}

VELMO_TEST_MAIN(ToolbarErrorsTest)
#include "toolbar_errors_test.moc"
