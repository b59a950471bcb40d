// The message a later start hands the session's toolbar: one line "open", a tab and a file's
// absolute path percent-encoded, per file (none: come to the front), then the line "end". The
// toolbar answers "taken" once it has the whole message.
#pragma once

#include <QByteArray>
#include <QStringList>

class QIODevice;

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

    // Takes the whole lines device holds; kRefused at the first line that is not one of ours.
    Step Feed(QIODevice& device);
    // The files of a whole message, in the order sent.
    const QStringList& Paths() const { return paths_; }

  private:
    QStringList paths_;
    qsizetype bytes_ = 0;
};

}  // namespace velmo
