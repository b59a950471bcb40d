// The message a later start hands the session's toolbar: one line "open", a tab and a file's
// absolute path percent-encoded, per file (none: come to the front), then the line "end". The
// toolbar answers "taken" once it has the whole message.
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QStringList>

namespace velmo {

// A line of this length or more is not one of ours: refused, never cut into another line.
inline constexpr qsizetype kLongestHandOverLine = 64 * 1024;
// A whole message larger than this is refused as well; room for thousands of paths, as a
// shell's "velmo *.mp3" gives.
inline constexpr qsizetype kLargestHandOver = 4 * 1024 * 1024;

QByteArray HandOverMessage(const QStringList& paths);
// Whether path's line stays below kLongestHandOverLine.
bool FitsAHandOver(const QString& path);
inline const QByteArray kHandOverTaken = QByteArrayLiteral("taken\n");

// Reads a message as its lines arrive.
class HandOverReader {
  public:
    enum class Step { kMore, kWhole, kRefused };

    // Takes the bytes that arrived next, keeping a line's start until its end comes; kRefused at
    // the first line that is not one of ours.
    Step Feed(QByteArrayView bytes);
    // The files of a whole message, in the order sent.
    const QStringList& Paths() const { return paths_; }

  private:
    QStringList paths_;
    QByteArray pending_;  // the start of a line whose end has not come yet
    qsizetype bytes_ = 0;
};

}  // namespace velmo
