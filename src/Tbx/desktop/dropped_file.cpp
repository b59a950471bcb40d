#include "Tbx/desktop/dropped_file.h"

#include <QDir>
#include <QFileInfo>
#include <QMimeData>
#include <QUrl>

#include "Tbx/natural_order.h"
#include "Tbx/routing.h"

namespace velmo {

bool IsRoutable(const QString& path) {
    return IsRouted(QDir::toNativeSeparators(path).toStdString());
}

QStringList MediaFilesIn(const QString& folder) {
    QStringList files;
    const QFileInfoList entries = QDir(folder).entryInfoList(QDir::Files);
    for (const QFileInfo& entry : entries) {
        if (IsRoutable(entry.absoluteFilePath())) {
            files << entry.absoluteFilePath();
        }
    }
    return InNaturalOrder(files);
}

QStringList DroppedFiles(const QMimeData& data) {
    QStringList files;
    if (!data.hasUrls()) {
        return files;
    }
    for (const QUrl& url : data.urls()) {
        if (!url.isLocalFile()) {
            continue;
        }
        const QString path = url.toLocalFile();
        const QFileInfo info(path);
        if (info.isDir()) {
            files << MediaFilesIn(path);
        } else if (info.isFile() && IsRoutable(path)) {
            files << path;
        }
    }
    return files;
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
