// The order of a folder's files in the play queue: numbers by value, letters without case.
#include <gtest/gtest.h>

#include "Tbx/natural_order.h"

namespace velmo {
namespace {

using namespace Qt::Literals::StringLiterals;

TEST(NaturalOrder, SortsFileNamesAsPeopleDo) {
    const struct {
        QStringList given;
        QStringList sorted;
    } cases[] = {
        {{u"10.wav"_s, u"2.wav"_s, u"1.wav"_s}, {u"1.wav"_s, u"2.wav"_s, u"10.wav"_s}},
        {{u"track 10.mp3"_s, u"track 9.mp3"_s, u"Track 1.mp3"_s},
         {u"Track 1.mp3"_s, u"track 9.mp3"_s, u"track 10.mp3"_s}},
        {{u"b.avi"_s, u"A.avi"_s, u"a.avi"_s}, {u"A.avi"_s, u"a.avi"_s, u"b.avi"_s}},
        {{u"02.ogg"_s, u"1.ogg"_s, u"003.ogg"_s}, {u"1.ogg"_s, u"02.ogg"_s, u"003.ogg"_s}},
        {{u"disc2-1.wav"_s, u"disc10-1.wav"_s, u"disc2-10.wav"_s, u"disc2-2.wav"_s},
         {u"disc2-1.wav"_s, u"disc2-2.wav"_s, u"disc2-10.wav"_s, u"disc10-1.wav"_s}},
        {{u"song.mp3"_s, u"song 2.mp3"_s, u"song"_s}, {u"song"_s, u"song 2.mp3"_s, u"song.mp3"_s}},
        {{u"Б.wav"_s, u"а.wav"_s, u"в.wav"_s}, {u"а.wav"_s, u"Б.wav"_s, u"в.wav"_s}},
        // Only the file name counts, not the folders it lies in.
        {{u"/z/2.wav"_s, u"/a/10.wav"_s}, {u"/z/2.wav"_s, u"/a/10.wav"_s}},
        {{u"99999999999999999999.x"_s, u"100000000000000000000.x"_s},
         {u"99999999999999999999.x"_s, u"100000000000000000000.x"_s}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(InNaturalOrder(c.given), c.sorted) << c.given.join(u' ').toStdString();
    }
}

}  // namespace
}  // namespace velmo
