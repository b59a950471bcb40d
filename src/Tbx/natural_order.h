// The order in which people sort file names: runs of digits by their number, so that "2" comes
// before "10", and letters without regard to case.
#pragma once

#include <QString>
#include <QStringList>

namespace velmo {

// Whether a sorts before b: digit runs compare by value (leading zeros do not count), the rest
// without case; names alike in those terms fall back to their plain order, so none are equal
// unless they are the same text.
bool NaturalLess(const QString& a, const QString& b);

// names sorted by NaturalLess of their file names (the text after the last "/").
QStringList InNaturalOrder(QStringList names);

}  // namespace velmo
