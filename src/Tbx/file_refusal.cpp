#include "Tbx/file_refusal.h"

#include <QCoreApplication>
#include <QDir>
#include <filesystem>

#include "Tbx/path_bytes.h"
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
    return FileOpenMessage(kTagPlayer, BytesOfPath(QDir::toNativeSeparators(path))).size() <=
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
    std::error_code failed;
    const auto file = std::filesystem::status(SystemPath(path), failed);
    if (!std::filesystem::exists(file)) {
        return QCoreApplication::translate("FileRefusal", "Файл «%1» не найден").arg(Shown(path));
    }
    if (!std::filesystem::is_regular_file(file)) {
        return QCoreApplication::translate("FileRefusal", "«%1» — не файл").arg(Shown(path));
    }
    return {};
}

}  // namespace velmo
