// The application icon: the toolbar's green play ball set in a silver disc, on transparency.
#pragma once

#include <QImage>

namespace velmo::skin {

// The icon at size x size pixels (ARGB, transparent outside the disc).
QImage DrawIcon(int size);

}  // namespace velmo::skin
