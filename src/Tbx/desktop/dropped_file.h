// What a drop on the toolbar offers: one local file of a kind some module shows, or nothing.
#pragma once

#include <QString>
#include <Qt>
#include <optional>

class QMimeData;

namespace velmo {

// Whether the open dialog's routing sends this path to a module.
bool IsRoutable(const QString& path);

// The first URL of the drop when it names an existing local file that routes; text, other
// schemes, folders and unrouted kinds offer nothing.
std::optional<QString> DroppedFile(const QMimeData& data);

// The action a drop is taken by: the proposed one when it is a copy or a link, else a copy or a
// link the source allows; never a move, which would let the source delete the file. IgnoreAction
// when the source allows neither.
Qt::DropAction DropActionFor(Qt::DropAction proposed, Qt::DropActions possible);

}  // namespace velmo
