#include "Tbx/desktop/given_file.h"

#include <QDir>
#include <QFileInfo>

#include "Tbx/errors/error_sink.h"
#include "Tbx/file_refusal.h"
#include "Tbx/main.h"
#include "Tbx/widgets/open_dialog.h"

namespace velmo {

QStringList GivenFiles(const QStringList& arguments) {
    QStringList names = arguments.mid(1);
    // "--" ends the options, so that a file named like one can still be given.
    if (!names.isEmpty() && names.front() == QStringLiteral("--")) {
        names.removeFirst();
    }
    QStringList files;
    for (const QString& name : names) {
        if (!name.isEmpty()) {
            files << QDir::toNativeSeparators(QFileInfo(name).absoluteFilePath());
        }
    }
    return files;
}

void OpenGivenFiles(TfTbx& toolbar, const QStringList& given) {
    QStringList paths;
    for (const QString& path : given) {
        if (const QString refusal = FileRefusal(path); !refusal.isEmpty()) {
            ReportError(refusal);
        } else {
            paths << path;
        }
    }
    if (paths.isEmpty()) {
        return;
    }
    toolbar.odOpen()->Remember(paths.front());
    toolbar.OpenFiles(paths);
}

}  // namespace velmo
