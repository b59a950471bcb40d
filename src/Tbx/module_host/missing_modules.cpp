#include "Tbx/module_host/missing_modules.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <string>

#include "Tbx/module_host/module_switch.h"
#include "channel/messages.h"

namespace velmo {

namespace {

// A folder as a shell command line takes it, quoted only where it needs to be.
QString ForShell(const QString& folder) {
    static const QRegularExpression plain(QStringLiteral("^[A-Za-z0-9_./~+-]+$"));
    if (plain.match(folder).hasMatch()) {
        return folder;
    }
    QString quoted = folder;
    quoted.replace(u'\'', QStringLiteral("'\\''"));
    return u'\'' + quoted + u'\'';
}

}  // namespace

QString MissingModulesAdvice(const QString& modulesFolder, const QStringList& missing,
                             const QString& installedFolder) {
    const QString where =
        QCoreApplication::translate("MissingModules", "В папке «%1», где ищутся модули, нет: %2.")
            .arg(QDir::toNativeSeparators(modulesFolder), missing.join(QStringLiteral(", ")));
    const QString how =
        installedFolder.isEmpty()
            ? QCoreApplication::translate(
                  "MissingModules",
                  "Запустите Velmo из меню (раздел «Мультимедиа») или из папки, в которой лежит "
                  "папка modules с модулями.")
            : QCoreApplication::translate(
                  "MissingModules",
                  "Запустите Velmo из меню (раздел «Мультимедиа») или из его папки: "
                  "cd %1 && velmo.")
                  .arg(ForShell(QDir::toNativeSeparators(installedFolder)));
    return where + u' ' + how;
}

QStringList MissingModulesIn(const QString& modulesFolder) {
    QStringList missing;
    for (const std::string& file :
         {ModuleExecutableFor(mmVideo, kTagPlayer), ModuleExecutableFor(mm3D, kTag3D)}) {
        const QString name = QString::fromStdString(file);
        if (!QFileInfo::exists(QDir(modulesFolder).filePath(name))) {
            missing << name;
        }
    }
    return missing;
}

QString InstalledToolbarFolder() {
    const QString folder =
        QDir::cleanPath(QCoreApplication::applicationDirPath() + QStringLiteral("/../lib/velmo"));
    return QDir(folder).exists(QStringLiteral("modules")) ? folder : QString();
}

}  // namespace velmo
