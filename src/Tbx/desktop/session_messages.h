// What a start of the toolbar tells on its error output when the single-instance hand-over
// cannot work, in the user's language.
#pragma once

#include <QString>

namespace velmo {

// A toolbar holds the session but does not answer the hand-over.
QString NoAnswerMessage();

// This toolbar could not offer the hand-over: later starts cannot reach it.
QString UnreachableMessage();

}  // namespace velmo
