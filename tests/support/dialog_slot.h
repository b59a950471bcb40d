// A real mailbox slot in a temporary config folder, for form tests: create it before the forms.
#pragma once

#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTest>

#include "channel/mailbox_store.h"

namespace velmo::testing {

class DialogSlot {
  public:
    // What Text() reads while nothing has ever been written.
    static QString NeverWritten() { return QStringLiteral("<never written>"); }

    DialogSlot() : folder_(Root().path() + QStringLiteral("/slot") + QString::number(++count_)) {
        QDir().mkpath(folder_);
        qputenv("XDG_CONFIG_HOME", folder_.toUtf8());
        store_.Open();
    }

    QString Text() const {
        return QString::fromStdString(store_.Read(NeverWritten().toStdString()));
    }
    // Empties the slot, as a module does when it takes a message.
    void Take() { store_.Write(""); }

    // Lets events run until the slot holds expected or timeoutMs pass; the text at the end.
    QString WaitFor(const QString& expected, int timeoutMs = 5000) const {
        QElapsedTimer clock;
        clock.start();
        QString text = Text();
        while (text != expected && clock.elapsed() < timeoutMs) {
            QTest::qWait(10);
            text = Text();
        }
        return text;
    }

    // A folder of the test's own for files the dialogs open.
    QString Folder() const { return folder_; }

  private:
    // Qt's dialogs keep their own settings in the config folder, some of them only when the
    // application ends: one root for the whole run keeps every such file in the sandbox.
    static QTemporaryDir& Root() {
        static QTemporaryDir root;
        return root;
    }

    static inline int count_ = 0;
    QString folder_;
    MailboxStore store_;
};

}  // namespace velmo::testing
