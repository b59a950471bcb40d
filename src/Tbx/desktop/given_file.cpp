#include "Tbx/desktop/given_file.h"

#include <QCoreApplication>
#include <QDir>

#include "Tbx/errors/error_sink.h"
#include "Tbx/file_refusal.h"
#include "Tbx/main.h"
#include "Tbx/path_bytes.h"
#include "Tbx/widgets/open_dialog.h"

namespace velmo {

QStringList ArgumentsAsGiven(int argc, char** argv) {
#ifdef Q_OS_WIN
    Q_UNUSED(argc);
    Q_UNUSED(argv);
    return QCoreApplication::arguments();
#else
    // Qt's own reading turns a name that is not UTF-8 into one that names no file.
    QStringList arguments;
    for (int i = 0; i < argc; ++i) {
        arguments << PathFromBytes(argv[i]);
    }
    return arguments;
#endif
}

QStringList GivenFiles(const QStringList& arguments) {
    QStringList names = arguments.mid(1);
    // "--" ends the options, so that a file named like one can still be given.
    if (!names.isEmpty() && names.front() == QStringLiteral("--")) {
        names.removeFirst();
    }
    QStringList files;
    for (const QString& name : names) {
        if (!name.isEmpty()) {
            files << QDir::toNativeSeparators(QDir::cleanPath(QDir::current().absoluteFilePath(name)));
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
