#include "Tbx/file_refusal.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include "Tbx/shortened_text.h"
#include "channel/mailbox_store.h"
#include "channel/messages.h"

namespace velmo {

namespace {

QString Shown(const QString& path) {
    return QString::fromStdString(Shortened(QDir::toNativeSeparators(path).toStdString()));
}

}  // namespace

bool FitsAnOpenCommand(const QString& path) {
    // Every module's tag has the same length, so the player's command stands for all.
    return FileOpenMessage(kTagPlayer, QDir::toNativeSeparators(path).toStdString()).size() <=
           MailboxStore::kMaxTextBytes;
}

QString PathTooLongText(const QString& path) {
    return QCoreApplication::translate(
               "FileRefusal", "Путь «%1» слишком длинный: команда модулю вмещает не больше %2 байт")
        .arg(Shown(path))
        .arg(MailboxStore::kMaxTextBytes);
}

QString FileRefusal(const QString& path) {
    if (!FitsAnOpenCommand(path)) {
        return PathTooLongText(path);
    }
    const QFileInfo file(path);
    if (!file.exists()) {
        return QCoreApplication::translate("FileRefusal", "Файл «%1» не найден").arg(Shown(path));
    }
    if (!file.isFile()) {
        return QCoreApplication::translate("FileRefusal", "«%1» — не файл").arg(Shown(path));
    }
    return {};
}

}  // namespace velmo
