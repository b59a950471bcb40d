#include "Tbx/module_host/missing_modules.h"

#include <QCoreApplication>
#include <QDir>
#include <QRegularExpression>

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

QString MissingModulesAdvice(const QString& modulesFolder, const QString& installedFolder) {
    const QString where =
        QCoreApplication::translate("MissingModules", "Модули ищутся в папке «%1», но их там нет.")
            .arg(QDir::toNativeSeparators(modulesFolder));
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

QString InstalledToolbarFolder() {
    const QString folder =
        QDir::cleanPath(QCoreApplication::applicationDirPath() + QStringLiteral("/../lib/velmo"));
    return QDir(folder).exists(QStringLiteral("modules")) ? folder : QString();
}

}  // namespace velmo
