// A path that a message cannot carry (a ";" would end its value early): the toolbar refuses it
// with a box that names it and why, and writes nothing.
#pragma once

#include <QFile>
#include <QtTest>

#include "support/toolbar_fixture.h"

namespace velmo::test {

// An existing audio file whose name holds ";", and the shorter file the module would open.
inline QString MakeSemicolonFile(const ToolbarUnderTest& toolbar) {
    const QString folder = toolbar.sandbox.workFolder();
    QFile(folder + QStringLiteral("/live")).open(QIODevice::WriteOnly);
    const QString path = folder + QStringLiteral("/live;take 2.wav");
    QFile(path).open(QIODevice::WriteOnly);
    return path;
}

inline void VerifyRefused(const ToolbarUnderTest& toolbar, const ErrorLog& errors,
                          const QString& path) {
    QTRY_COMPARE(errors.texts.size(), 1);
    QVERIFY2(errors.texts.front().contains(path), qPrintable(errors.texts.front()));
    QVERIFY2(errors.texts.front().contains(QStringLiteral("«;»")),
             qPrintable(errors.texts.front()));
    QCOMPARE(toolbar.sandbox.slot(), QString());
    QCOMPARE(toolbar.state().FilePath, std::string());
    QCOMPARE(toolbar.state().RequestedMode, mmNone);
}

}  // namespace velmo::test
