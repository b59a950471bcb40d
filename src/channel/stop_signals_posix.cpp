// Stop signals on POSIX: the handler writes one byte into a pipe that the event loop reads.
#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <initializer_list>

#include "channel/stop_signals.h"

namespace velmo {

namespace {

int signalPipe[2] = {-1, -1};

void OnStopSignal(int) {
    const int savedErrno = errno;
    const char note = 1;
    // A full pipe already holds a request: nothing is lost by dropping this one.
    [[maybe_unused]] const auto written = ::write(signalPipe[1], &note, 1);
    errno = savedErrno;
}

}  // namespace

int WatchStopSignals() {
    if (signalPipe[0] < 0 && ::pipe2(signalPipe, O_CLOEXEC | O_NONBLOCK) != 0) {
        return -1;
    }
    struct sigaction action {};
    action.sa_handler = OnStopSignal;
    action.sa_flags = SA_RESTART;
    sigemptyset(&action.sa_mask);
    for (const int stop : {SIGTERM, SIGINT, SIGHUP}) {
        sigaction(stop, &action, nullptr);
    }
    return signalPipe[0];
}

}  // namespace velmo
