// Files given to the program by the desktop ("Open with") or on its command line: taken as the
// open dialog takes files confirmed together.
#pragma once

#include <QString>
#include <QStringList>

namespace velmo {

class TfTbx;

// The program's arguments after Qt took its options from argv, each of its bytes kept.
QStringList ArgumentsAsGiven(int argc, char** argv);

// The absolute paths of the files named by the program's arguments (after the program name and
// the options Qt took), in their order; none when none is named.
QStringList GivenFiles(const QStringList& arguments);

// Opens paths as if confirmed in the open dialog, which comes back on the first next time; a
// path that FileRefusal refuses is left out, with a box that says why.
void OpenGivenFiles(TfTbx& toolbar, const QStringList& paths);

}  // namespace velmo
