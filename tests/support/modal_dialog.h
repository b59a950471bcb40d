// Drives a modal dialog from a form test: arm it before the click that opens the dialog.
#pragma once

#include <QApplication>
#include <QDeadlineTimer>
#include <QFileDialog>
#include <QLineEdit>
#include <QTimer>
#include <QtTest>

namespace velmo::testing {

// Runs action on the next modal dialog of type Dialog once it is up. The action must close the
// dialog (accept or reject), or the click that opened it never returns.
template <class Dialog, class Action>
void WhenModal(Action action) {
    auto* poll = new QTimer(QCoreApplication::instance());
    const QDeadlineTimer deadline(10000);
    QObject::connect(poll, &QTimer::timeout, poll, [poll, action, deadline] {
        auto* dialog = qobject_cast<Dialog*>(QApplication::activeModalWidget());
        if (dialog == nullptr && !deadline.hasExpired()) {
            return;
        }
        poll->stop();
        poll->deleteLater();
        if (dialog != nullptr) {
            action(dialog);
        }
    });
    poll->start(10);
}

// Types text into an open dialog's name field and confirms it, as a user does: into the field
// once it has the focus, since Qt's dialog lets a name typed elsewhere add to the file already
// selected in its list rather than replace it.
inline void TypeFileName(QFileDialog* dialog, const QString& text) {
    auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    dialog->activateWindow();
    name->setFocus(Qt::OtherFocusReason);
    QTRY_VERIFY(name->hasFocus());
    name->setText(text);
    QTest::keyClick(name, Qt::Key_Return);
}

}  // namespace velmo::testing
