// Real module processes for toolbar tests: module-sim installed as modules/Kvo.exe and
// modules/Hux.exe in the toolbar's working folder, and the log they share.
#pragma once

#include <signal.h>
#include <QFile>
#include <QStringList>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "support/toolbar_fixture.h"

namespace velmo::test {

class ModuleFolder {
  public:
    // Installs the modules below folder (unless withModules is false) and points their log at
    // logPath, before the toolbar starts its first module.
    ModuleFolder(const QString& folder, bool withModules = true)
        : folder_(folder), logPath_(folder + QStringLiteral("/modules.log")) {
        ::setenv("VELMO_MODULE_LOG", qPrintable(logPath_), 1);
        ::setenv("VELMO_SIM_POSITION_MS", "0", 1);
        if (withModules) {
            QDir(folder).mkpath(QStringLiteral("modules"));
            for (const char* name : {"Kvo.exe", "Hux.exe"}) {
                const QString target = folder + QStringLiteral("/modules/") + QLatin1String(name);
                QFile::copy(ModuleSimPath(), target);
                QFile::setPermissions(target, QFile::permissions(ModuleSimPath()));
            }
        }
    }
    ~ModuleFolder() {
        // Whatever still runs from this folder goes with the test: modules hold the test's
        // output open, and a test runner waits for that.
        const std::string prefix = QDir(folder_).canonicalPath().toStdString() + '/';
        for (const auto& entry : std::filesystem::directory_iterator("/proc")) {
            const int pid = std::atoi(entry.path().filename().c_str());
            std::string program;
            if (pid > 0 && std::getline(std::ifstream(entry.path() / "cmdline"), program, '\0') &&
                QDir::cleanPath(QString::fromStdString(program))
                    .toStdString()
                    .starts_with(prefix)) {
                ::kill(pid, SIGKILL);
            }
        }
    }
    ModuleFolder(const ModuleFolder&) = delete;
    ModuleFolder& operator=(const ModuleFolder&) = delete;

    QStringList log() const {
        QFile file(logPath_);
        if (!file.open(QIODevice::ReadOnly)) {
            return {};
        }
        return QString::fromUtf8(file.readAll()).split(u'\n', Qt::SkipEmptyParts);
    }
    bool logged(const QString& line) const { return log().contains(line); }
    int count(const QString& line) const { return int(log().count(line)); }

  private:
    QString folder_;
    QString logPath_;
};

}  // namespace velmo::test
