// What the box of a module that is not where the toolbar looks for it adds: where that was, and
// how to start the toolbar so that it finds its modules.
#pragma once

#include <QString>
#include <QStringList>

namespace velmo {

// missing names the module files not in modulesFolder; installedFolder is the toolbar's own
// folder of an installation (holding modules/), or empty when there is none to name.
QString MissingModulesAdvice(const QString& modulesFolder, const QStringList& missing,
                             const QString& installedFolder);

// The toolbar's module files that modulesFolder lacks, in the order of the modes.
QStringList MissingModulesIn(const QString& modulesFolder);

// The folder an installed toolbar runs in, beside the executable's bin/ as lib/velmo/, when it
// holds modules; otherwise empty.
QString InstalledToolbarFolder();

}  // namespace velmo
