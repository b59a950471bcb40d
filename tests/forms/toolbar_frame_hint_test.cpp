// Where the toolbar stands, as the modules it starts find it in their environment: at start-up
// and at a switch, wherever the user has moved it by then; and in the frame file the environment
// names, after every move.
#include <QFile>
#include <utility>

#include "support/toolbar_fixture.h"

using namespace velmo;
using velmo::test::ToolbarSandbox;
using velmo::test::ToolbarUnderTest;

namespace {

// Modules that note their name and the hint they were started with, then go on as module-sim,
// which takes its release as a module does.
void InstallNotingModules(const ToolbarSandbox& sandbox, const QString& notes) {
    const QString modules = sandbox.workFolder() + QStringLiteral("/modules");
    QVERIFY(QDir().mkpath(modules));
    for (const auto& [name, tag] : {std::pair{"Kvo", "Kvo"}, std::pair{"Hux", "Zyn"}}) {
        QFile script(modules + u'/' + QLatin1String(name) + QStringLiteral(".exe"));
        QVERIFY(script.open(QIODevice::WriteOnly));
        script.write(QStringLiteral("#!/bin/sh\necho \"%1 $VELMO_TOOLBAR_FRAME\" >> '%2'\n"
                                    "echo \"$VELMO_TOOLBAR_FRAME_FILE\" > '%2.file'\n"
                                    "exec '%3' --tag %4\n")
                         .arg(QLatin1String(name), notes, test::ModuleSimPath(), QLatin1String(tag))
                         .toUtf8());
        script.close();
        QVERIFY(script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    }
}

QStringList Notes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly)
               ? QString::fromUtf8(file.readAll()).split(u'\n', Qt::SkipEmptyParts)
               : QStringList();
}

QString Hint(const QWidget& toolbar) {
    const QRect frame = toolbar.frameGeometry();
    return QStringLiteral("%1,%2,%3,%4")
        .arg(frame.x())
        .arg(frame.y())
        .arg(frame.width())
        .arg(frame.height());
}

}  // namespace

class ToolbarFrameHintTest : public QObject {
    Q_OBJECT

  private Q_SLOTS:
    void everyStartedModuleLearnsWhereTheToolbarStands();
    void theFrameFileFollowsEveryMove();
};

void ToolbarFrameHintTest::everyStartedModuleLearnsWhereTheToolbarStands() {
    QString notes;
    ToolbarUnderTest toolbar([&](const ToolbarSandbox& sandbox) {
        notes = sandbox.workFolder() + QStringLiteral("/notes");
        InstallNotingModules(sandbox, notes);
    });
    const QString atStart = Hint(*toolbar.form);
    QVERIFY2(atStart.endsWith(QStringLiteral(",337,244")), qPrintable(atStart));
    QTRY_COMPARE(Notes(notes), QStringList{QStringLiteral("Kvo ") + atStart});

    toolbar.form->move(toolbar.form->pos() + QPoint(120, -40));
    const QString moved = Hint(*toolbar.form);
    QVERIFY(moved != atStart);
    toolbar.form->odOpenCanClose(toolbar.sandbox.workFolder() + QStringLiteral("/ship.x"));
    QTRY_COMPARE(Notes(notes).size(), 2);
    QCOMPARE(Notes(notes).back(), QStringLiteral("Hux ") + moved);
}

void ToolbarFrameHintTest::theFrameFileFollowsEveryMove() {
    QString notes;
    ToolbarUnderTest toolbar([&](const ToolbarSandbox& sandbox) {
        notes = sandbox.workFolder() + QStringLiteral("/notes");
        InstallNotingModules(sandbox, notes);
    });
    QTRY_COMPARE(Notes(notes + QStringLiteral(".file")).size(), 1);
    const QString path = Notes(notes + QStringLiteral(".file")).front();
    QCOMPARE(Notes(path), QStringList{Hint(*toolbar.form)});
    for (const QPoint step : {QPoint(120, -40), QPoint(-300, 90)}) {
        toolbar.form->move(toolbar.form->pos() + step);
        QTRY_COMPARE(Notes(path), QStringList{Hint(*toolbar.form)});
    }
    toolbar.form.reset();
    QVERIFY2(!QFile::exists(path), "the frame file outlived its toolbar");
}

VELMO_TEST_MAIN(ToolbarFrameHintTest)
#include "toolbar_frame_hint_test.moc"
