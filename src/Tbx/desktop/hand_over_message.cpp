#include "Tbx/desktop/hand_over_message.h"

#include <QIODevice>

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

HandOverReader::Step HandOverReader::Feed(QIODevice& device) {
    while (device.canReadLine()) {
        // A line break within the first kLongestHandOverLine bytes, or the line is too long.
        QByteArray line = device.readLine(kLongestHandOverLine + 1);
        bytes_ += line.size();
        if (!line.endsWith('\n') || line.size() > kLongestHandOverLine ||
            bytes_ > kLargestHandOver) {
            return Step::kRefused;
        }
        line.chop(1);
        if (line == kEnd) {
            return Step::kWhole;
        }
        if (!line.startsWith(kOpen)) {
            return Step::kRefused;
        }
        paths_.append(
            PathFromBytes(QByteArray::fromPercentEncoding(line.mid(kOpen.size())).toStdString()));
    }
    // No line break yet in a whole line's worth: it would be too long.
    return device.bytesAvailable() >= kLongestHandOverLine ? Step::kRefused : Step::kMore;
}

}  // namespace velmo
