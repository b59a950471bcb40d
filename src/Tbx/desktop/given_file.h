// A file given to the program by the desktop ("Open with"): taken as the open dialog takes a
// confirmed file.
#pragma once

#include <QString>
#include <QStringList>

namespace velmo {

class TfTbx;

// The absolute path of the file named by the program's arguments (after the program name and
// the options Qt took), or nothing when none is named.
QString GivenFile(const QStringList& arguments);

// Opens path as if confirmed in the open dialog, which comes back on it next time; a path that
// FileRefusal refuses throws its reason.
void OpenGivenFile(TfTbx& toolbar, const QString& path);

}  // namespace velmo
