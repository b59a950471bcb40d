// What a drop on the toolbar offers: local files of kinds some module shows, or nothing.
#pragma once

#include <QString>
#include <QStringList>
#include <Qt>

class QMimeData;

namespace velmo {

// Whether the open dialog's routing sends this path to a module.
bool IsRoutable(const QString& path);

// The files of the drop, in its order, that name existing local files that route; a folder
// stands for the files of it that route, in natural name order, without its subfolders. Text,
// other schemes and unrouted kinds offer nothing.
QStringList DroppedFiles(const QMimeData& data);

// The media files directly in folder, in natural name order; hidden files are left out.
QStringList MediaFilesIn(const QString& folder);

// The action a drop is taken by: the proposed one when it is a copy or a link, else a copy or a
// link the source allows; never a move, which would let the source delete the file. IgnoreAction
// when the source allows neither.
Qt::DropAction DropActionFor(Qt::DropAction proposed, Qt::DropActions possible);

}  // namespace velmo
