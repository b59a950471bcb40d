#include "Tbx/desktop/given_file.h"

#include <QDir>
#include <QFileInfo>

#include "Tbx/file_refusal.h"
#include "Tbx/main.h"
#include "Tbx/widgets/open_dialog.h"
#include "base/error.h"

namespace velmo {

QString GivenFile(const QStringList& arguments) {
    QStringList names = arguments.mid(1);
    // "--" ends the options, so that a file named like one can still be given.
    if (!names.isEmpty() && names.front() == QStringLiteral("--")) {
        names.removeFirst();
    }
    if (names.isEmpty() || names.front().isEmpty()) {
        return {};
    }
    return QDir::toNativeSeparators(QFileInfo(names.front()).absoluteFilePath());
}

void OpenGivenFile(TfTbx& toolbar, const QString& path) {
    if (const QString refusal = FileRefusal(path); !refusal.isEmpty()) {
        throw Error(refusal.toStdString());
    }
    toolbar.odOpen()->Remember(path);
    toolbar.odOpenCanClose(path);
}

}  // namespace velmo
