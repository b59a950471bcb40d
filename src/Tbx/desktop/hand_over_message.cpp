#include "Tbx/desktop/hand_over_message.h"

#include "Tbx/path_bytes.h"

namespace velmo {

namespace {

const QByteArray kOpen = QByteArrayLiteral("open\t");
const QByteArray kEnd = QByteArrayLiteral("end");

}  // namespace

QByteArray HandOverMessage(const QStringList& paths) {
    QByteArray message;
    for (const QString& path : paths) {
        // Encoded, a path holds no line break or tab of its own.
        message +=
            kOpen + QByteArray::fromStdString(BytesOfPath(path)).toPercentEncoding("/") + '\n';
    }
    return message + kEnd + '\n';
}

bool FitsAHandOver(const QString& path) {
    return HandOverMessage({path}).size() - kEnd.size() - 1 < kLongestHandOverLine;
}

HandOverReader::Step HandOverReader::Feed(QByteArrayView bytes) {
    pending_ += bytes;
    qsizetype start = 0;
    for (qsizetype end; (end = pending_.indexOf('\n', start)) >= 0; start = end + 1) {
        const QByteArrayView line = QByteArrayView(pending_).sliced(start, end - start);
        bytes_ += line.size() + 1;
        if (line.size() >= kLongestHandOverLine || bytes_ > kLargestHandOver) {
            return Step::kRefused;
        }
        if (line == kEnd) {
            return Step::kWhole;
        }
        if (!line.startsWith(kOpen)) {
            return Step::kRefused;
        }
        paths_.append(
            PathFromBytes(QByteArray::fromPercentEncoding(line.sliced(kOpen.size()).toByteArray())
                              .toStdString()));
    }
    pending_.remove(0, start);
    // No line break yet in a whole line's worth: it would be too long.
    return pending_.size() >= kLongestHandOverLine ? Step::kRefused : Step::kMore;
}

}  // namespace velmo
