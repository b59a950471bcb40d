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

}  // namespace velmo
