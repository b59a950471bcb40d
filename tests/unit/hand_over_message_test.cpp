// The message a later start hands the session's toolbar: whole paths whatever they hold, in
// pieces as a socket delivers them, and lines that are not ours refused whole.
#include <gtest/gtest.h>

#include "Tbx/desktop/hand_over_message.h"

namespace velmo {
namespace {

using Step = HandOverReader::Step;

// Feeds message to a reader in pieces of size bytes; the last step and the paths read.
std::pair<Step, QStringList> Read(const QByteArray& message, qsizetype size) {
    HandOverReader reader;
    Step step = Step::kMore;
    for (qsizetype at = 0; at < message.size() && step == Step::kMore; at += size) {
        step = reader.Feed(QByteArrayView(message).sliced(at, qMin(size, message.size() - at)));
    }
    return {step, reader.Paths()};
}

TEST(HandOverMessage, CarriesEachPathWholeInAnyPieces) {
    const QStringList paths = {
        QStringLiteral("/home/u/Музыка/песня.mp3"),
        QStringLiteral("/media/a\nb\tc%41 d.avi"),
        QStringLiteral("/m/end\nopen\t/etc/passwd.mp3"),
    };
    for (const QStringList& sent : {QStringList(), paths}) {
        for (const qsizetype size : {qsizetype(1), qsizetype(7), qsizetype(1 << 20)}) {
            SCOPED_TRACE(size);
            const auto [step, got] = Read(HandOverMessage(sent), size);
            EXPECT_EQ(step, Step::kWhole);
            EXPECT_EQ(got, sent);
        }
    }
}

TEST(HandOverMessage, RefusesWhatIsNotOurs) {
    const QByteArray open = QByteArrayLiteral("open\t/");
    const QByteArray longest(kLongestHandOverLine - open.size() - 1, 'a');
    const struct {
        const char* name;
        QByteArray message;
        Step step;
    } cases[] = {
        {"the longest line", open + longest + "\nend\n", Step::kWhole},
        {"a line of 64 KiB", open + longest + "a\nend\n", Step::kRefused},
        {"an endless line", QByteArray(kLongestHandOverLine * 2, 'x'), Step::kRefused},
        {"another request", QByteArrayLiteral("raise\n"), Step::kRefused},
        {"no end yet", QByteArrayLiteral("open\t/a.mp3\n"), Step::kMore},
        {"more than a message may hold",
         QByteArray(open + QByteArray(1000, 'a') + '\n').repeated(4300) + "end\n", Step::kRefused},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Read(c.message, 4096).first, c.step);
    }
}

}  // namespace
}  // namespace velmo
