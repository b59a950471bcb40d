// Stop signals on POSIX: the handler writes one byte into a pipe that the event loop reads.
#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <initializer_list>

#include "platform/owned_descriptor.h"
#include "runtime/stop_signals.h"

namespace velmo {

namespace {

OwnedPipe signalPipe;

void OnStopSignal(int) {
    const int savedErrno = errno;
    const char note = 1;
    // A full pipe already holds a request: nothing is lost by dropping this one.
    [[maybe_unused]] const auto written = ::write(signalPipe.write.Get(), &note, 1);
    errno = savedErrno;
}

}  // namespace

int WatchStopSignals() {
    if (!signalPipe.read.IsOpen()) {
        signalPipe = OpenPipe(O_CLOEXEC | O_NONBLOCK);
        if (!signalPipe.read.IsOpen()) {
            return -1;
        }
    }
    struct sigaction action {};
    action.sa_handler = OnStopSignal;
    action.sa_flags = SA_RESTART;
    sigemptyset(&action.sa_mask);
    for (const int stop : {SIGTERM, SIGINT, SIGHUP}) {
        sigaction(stop, &action, nullptr);
    }
    return signalPipe.read.Get();
}

}  // namespace velmo
