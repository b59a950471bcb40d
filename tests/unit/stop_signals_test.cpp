// The stop signals' handler: it tells the loop and leaves the interrupted code's errno alone.
#include "runtime/stop_signals.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>

namespace velmo {
namespace {

TEST(StopSignals, EachIsToldAndErrnoSurvivesEvenAFullPipe) {
    const int stops = WatchStopSignals();
    ASSERT_GE(stops, 0);
    for (const int stop : {SIGTERM, SIGINT, SIGHUP}) {
        ASSERT_EQ(::raise(stop), 0);
        char note = 0;
        EXPECT_EQ(::read(stops, &note, 1), 1) << stop;
    }
    // Signals nobody has read yet fill the pipe until the handler's write fails: a failure
    // that must not show in errno either.
    for (int stop = 0; stop < 200'000; ++stop) {
        errno = EILSEQ;
        ASSERT_EQ(::raise(SIGTERM), 0);
        ASSERT_EQ(errno, EILSEQ) << "after " << stop << " signals";
    }
}

}  // namespace
}  // namespace velmo
