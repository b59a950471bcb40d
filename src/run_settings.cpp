#include "run_settings.h"

#include <stdlib.h>

#include <QDir>
#include <QSettings>
#include <filesystem>

namespace velmo {

namespace {

// Filled once; a plain array, so that it outlives every static that writes settings at exit.
char runFolder[4096];

void RemoveRunFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(runFolder, ignored);
}

}  // namespace

void KeepQtSettingsForTheRun() {
    const std::string pattern = QDir::tempPath().toStdString() + "/velmo-run-XXXXXX";
    if (runFolder[0] != '\0' || pattern.size() >= sizeof runFolder) {
        return;
    }
    pattern.copy(runFolder, pattern.size());
    if (::mkdtemp(runFolder) == nullptr) {
        runFolder[0] = '\0';
        return;
    }
    // Registered before Qt's dialog statics exist, so it runs after they have written theirs.
    std::atexit(RemoveRunFolder);
    const QString folder = QString::fromLocal8Bit(runFolder);
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, folder);
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, folder);
}

}  // namespace velmo
