#include "Tbx/desktop/dropped_file.h"

#include <QDir>
#include <QFileInfo>
#include <QMimeData>
#include <QUrl>

#include "Tbx/routing.h"

namespace velmo {

bool IsRoutable(const QString& path) {
    const std::string native = QDir::toNativeSeparators(path).toStdString();
    return RouteFor(LowerAsciiLetters(ExtensionOf(native))).has_value();
}

std::optional<QString> DroppedFile(const QMimeData& data) {
    if (!data.hasUrls() || data.urls().isEmpty()) {
        return std::nullopt;
    }
    const QUrl first = data.urls().constFirst();
    if (!first.isLocalFile()) {
        return std::nullopt;
    }
    const QString path = first.toLocalFile();
    if (!QFileInfo(path).isFile() || !IsRoutable(path)) {
        return std::nullopt;
    }
    return path;
}

Qt::DropAction DropActionFor(Qt::DropAction proposed, Qt::DropActions possible) {
    if ((proposed == Qt::CopyAction || proposed == Qt::LinkAction) && possible.testFlag(proposed)) {
        return proposed;
    }
    for (const Qt::DropAction taken : {Qt::CopyAction, Qt::LinkAction}) {
        if (possible.testFlag(taken)) {
            return taken;
        }
    }
    return Qt::IgnoreAction;
}

}  // namespace velmo
