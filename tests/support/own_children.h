// The processes this test started through the toolbar: ending them, and a module stand-in that
// only runs, so that the toolbar sees a live module while the test plays the module's part.
#pragma once

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QList>
#include <QString>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace velmo::test {

// Ends the processes whose parent is this test, and reaps them.
inline void EndOwnChildren() {
    namespace fs = std::filesystem;
    for (const auto& entry : fs::directory_iterator("/proc")) {
        const std::string name = entry.path().filename();
        if (name.find_first_not_of("0123456789") != std::string::npos) {
            continue;
        }
        std::ifstream stat(entry.path() / "stat");
        std::string line;
        std::getline(stat, line);
        // pid (comm) state ppid ...: comm may hold blanks, so read on from its closing bracket.
        const auto closing = line.rfind(')');
        if (closing == std::string::npos) {
            continue;
        }
        std::istringstream rest(line.substr(closing + 1));
        char state = 0;
        pid_t parent = 0;
        rest >> state >> parent;
        if (parent == ::getpid()) {
            const pid_t child = std::stoi(name);
            ::kill(child, SIGTERM);
            ::waitpid(child, nullptr, 0);
        }
    }
}

// The live (not yet ended) processes running program, a canonical path.
inline QList<pid_t> ProcessesOf(const QString& program) {
    QList<pid_t> pids;
    for (const QString& name : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs)) {
        QFile cmdline(QStringLiteral("/proc/%1/cmdline").arg(name));
        QFile stat(QStringLiteral("/proc/%1/stat").arg(name));
        if (name.toInt() > 0 && cmdline.open(QIODevice::ReadOnly) &&
            QString::fromUtf8(cmdline.readAll().split('\0').value(0)) == program &&
            stat.open(QIODevice::ReadOnly) && !stat.readAll().contains(") Z ")) {
            pids << name.toInt();
        }
    }
    return pids;
}

// modules/Kvo.exe and modules/Hux.exe below folder as processes that sleep and take nothing.
class StandInModules {
  public:
    explicit StandInModules(const QString& folder) {
        QDir(folder).mkpath(QStringLiteral("modules"));
        for (const char* name : {"Kvo.exe", "Hux.exe"}) {
            QFile script(folder + QStringLiteral("/modules/") + QLatin1String(name));
            if (script.open(QIODevice::WriteOnly)) {
                script.write("#!/bin/sh\nexec sleep 600\n");
                script.close();
                script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
            }
        }
    }
    ~StandInModules() { EndOwnChildren(); }
    StandInModules(const StandInModules&) = delete;
    StandInModules& operator=(const StandInModules&) = delete;
};

}  // namespace velmo::test
