// Drives a tool window's file list from a form test: files to load, the open dialog behind a
// browse button, and the drop-down part of the list.
#pragma once

#include <QAbstractItemView>
#include <QComboBox>
#include <QFile>
#include <QFileDialog>
#include <QPushButton>
#include <QTest>

#include "Tbx/widgets/drop_list.h"
#include "support/dialog_slot.h"
#include "support/modal_dialog.h"

namespace velmo::testing {

// A file of the test in the slot's folder (its content does not matter to the dialog).
inline QString MakeFile(const DialogSlot& slot, const QString& name) {
    const QString path = slot.Folder() + u'/' + name;
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        qFatal("cannot create a test file");
    }
    return path;
}

// A file of the test so deep in folders that its path is far wider than any list.
inline QString MakeDeepFile(const DialogSlot& slot, const QString& name) {
    const QString folders = QStringLiteral("a rather long folder name/").repeated(6);
    QDir(slot.Folder()).mkpath(folders);
    return MakeFile(slot, folders + name);
}

// The selected entry of list is path whole, in its tooltip too, and it is drawn cut at the start
// so that its file name shows.
inline void VerifyShownByFileName(QComboBox* list, const QString& path) {
    auto* dropList = qobject_cast<DropList*>(list);
    QVERIFY(dropList != nullptr);
    QCOMPARE(dropList->currentText(), path);
    QCOMPARE(dropList->toolTip(), path);
    QCOMPARE(dropList->itemData(dropList->currentIndex(), Qt::ToolTipRole).toString(), path);
    const QString shown = dropList->shownText();
    QVERIFY2(shown.startsWith(QChar(0x2026)), qPrintable(shown));
    QVERIFY2(shown.endsWith(u'/' + QFileInfo(path).fileName()), qPrintable(shown));
    QVERIFY(shown.size() < path.size());
}

inline QStringList Entries(const QComboBox* list) {
    QStringList entries;
    for (int i = 0; i < list->count(); ++i) {
        entries << list->itemText(i);
    }
    return entries;
}

// Presses a browse button and confirms path, typed into the open dialog's name box as the user
// does; an empty path cancels.
inline void Load(QWidget& form, const QString& button, const QString& path) {
    WhenModal<QFileDialog>([path](QFileDialog* dialog) {
        if (path.isEmpty()) {
            dialog->reject();
        } else {
            TypeFileName(dialog, path);
        }
    });
    QTest::mouseClick(form.findChild<QPushButton*>(button), Qt::LeftButton);
}

// The file types the open dialog offers, and the one it comes up on.
struct OfferedTypes {
    QStringList all;
    QString selected;
};

// Presses a browse button, notes the file types of the open dialog and cancels it.
inline OfferedTypes OfferedFileTypes(QWidget& form, const QString& button) {
    OfferedTypes offered;
    WhenModal<QFileDialog>([&](QFileDialog* dialog) {
        auto* types = dialog->findChild<QComboBox*>(QStringLiteral("fileTypeCombo"));
        offered.all = Entries(types);
        offered.selected = types->currentText();
        dialog->reject();
    });
    QTest::mouseClick(form.findChild<QPushButton*>(button), Qt::LeftButton);
    return offered;
}

// Opens the drop-down part of a list (not an empty one) and closes it with a click on entry, or
// with a click outside it when entry is -1; the close-up is reported once the events have run.
inline void DropDown(QComboBox* list, int entry) {
    list->showPopup();
    QAbstractItemView* view = list->view();
    QTRY_VERIFY(view->isVisible());
    if (entry < 0) {
        QTest::mouseClick(view->window(), Qt::LeftButton, {}, QPoint(-10, -10));
    } else {
        const QRect item = view->visualRect(view->model()->index(entry, 0));
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, item.center());
    }
    QTRY_VERIFY(!view->isVisible());
    QTest::qWait(0);
}

}  // namespace velmo::testing
