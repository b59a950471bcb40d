// The texts the fault tests wait for: the toolbar's failure boxes for the 'coma' slot and the
// message that stops a module.
#pragma once

#include <QString>

namespace velmo::test::fault_texts {

inline const QString kInvalidData = QStringLiteral("Invalid data type for 'coma'.");
inline const QString kGetData = QStringLiteral("Failed to get data for 'coma'.");
inline const QString kSetData = QStringLiteral("Failed to set data for 'coma'.");
inline const QString kCreateKey = QStringLiteral("Failed to create key Velmo.");
inline const QString kStop = QStringLiteral("Kvo.File.State:Stop;");

}  // namespace velmo::test::fault_texts
