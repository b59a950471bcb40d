// Why a path from outside the open dialog (the command line, a later start, a desktop request)
// cannot be opened, said as the open dialog would say it.
#pragma once

#include <QString>

namespace velmo {

// Whether an open command for path fits the mailbox slot.
bool FitsAnOpenCommand(const QString& path);

// The box text of a path too long for an open command.
QString PathTooLongText(const QString& path);

// Empty when path names an existing regular file whose open command fits the slot; otherwise
// why not: too long, not found, or not a file (a folder, a device).
QString FileRefusal(const QString& path);

}  // namespace velmo
