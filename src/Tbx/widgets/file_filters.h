// Open-dialog filters written as "description|patterns|description|patterns", for Qt's dialog.
#pragma once

#include <QStringList>

namespace velmo {

// One Qt name filter per pair. The patterns go into a trailing "(...)" of their own, because a
// description may hold parentheses that are not patterns; the dialog is meant to hide that part
// (QFileDialog::HideNameFilterDetails), so the user sees the descriptions as written.
QStringList NameFiltersFrom(const QString& filter);

// The descriptions alone, as the user sees them.
QStringList DescriptionsFrom(const QString& filter);

}  // namespace velmo
