#include "platform/bounded_flock.h"

#include <signal.h>
#include <sys/file.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <thread>

namespace velmo {

namespace {

using Clock = std::chrono::steady_clock;

// The signal that ends a wait at its deadline; its handler does nothing and is installed without
// SA_RESTART, so the interrupted flock returns EINTR.
int WakeSignal() {
    static const int signal = [] {
        const int chosen = SIGRTMIN + 1;
        struct sigaction action {};
        action.sa_handler = [](int) {};
        sigemptyset(&action.sa_mask);
        sigaction(chosen, &action, nullptr);
        return chosen;
    }();
    return signal;
}

bool WakeSignalBlockedHere() {
    sigset_t blocked;
    return pthread_sigmask(SIG_BLOCK, nullptr, &blocked) != 0 ||
           sigismember(&blocked, WakeSignal()) == 1;
}

// A one-shot timer that sends the wake signal to this thread alone at the deadline.
class ThreadAlarm {
  public:
    explicit ThreadAlarm(Clock::time_point deadline) {
        sigevent event{};
        event.sigev_notify = SIGEV_THREAD_ID;
        event.sigev_signo = WakeSignal();
        event._sigev_un._tid = ::gettid();
        armed_ = timer_create(CLOCK_MONOTONIC, &event, &timer_) == 0;
        const auto left = std::chrono::duration_cast<std::chrono::nanoseconds>(
            std::max(deadline - Clock::now(), Clock::duration(std::chrono::microseconds(1))));
        itimerspec at{};
        at.it_value.tv_sec = static_cast<time_t>(left.count() / 1'000'000'000);
        at.it_value.tv_nsec = static_cast<long>(left.count() % 1'000'000'000);
        armed_ = armed_ && timer_settime(timer_, 0, &at, nullptr) == 0;
    }
    ~ThreadAlarm() {
        if (armed_) {
            timer_delete(timer_);
        }
    }
    ThreadAlarm(const ThreadAlarm&) = delete;
    ThreadAlarm& operator=(const ThreadAlarm&) = delete;
    bool Armed() const { return armed_; }

  private:
    timer_t timer_{};
    bool armed_ = false;
};

// Where no alarm can be had: a look now and then until the deadline.
FlockTaken TakeByLooking(int fd, Clock::time_point deadline) {
    constexpr std::chrono::microseconds kLookAgain{500};
    while (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        if (errno != EWOULDBLOCK && errno != EINTR) {
            return FlockTaken::kUnlockable;
        }
        if (Clock::now() >= deadline) {
            return FlockTaken::kBusy;
        }
        std::this_thread::sleep_for(kLookAgain);
    }
    return FlockTaken::kYes;
}

}  // namespace

FlockTaken TakeFlockBefore(int fd, Clock::time_point deadline) {
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0) {
        return FlockTaken::kYes;
    }
    if (errno != EWOULDBLOCK && errno != EINTR) {
        return FlockTaken::kUnlockable;
    }
    if (WakeSignalBlockedHere()) {
        return TakeByLooking(fd, deadline);
    }
    const ThreadAlarm alarm(deadline);
    if (!alarm.Armed()) {
        return TakeByLooking(fd, deadline);
    }
    while (::flock(fd, LOCK_EX) != 0) {
        if (errno != EINTR) {
            return FlockTaken::kUnlockable;
        }
        if (Clock::now() >= deadline) {
            return FlockTaken::kBusy;
        }
    }
    return FlockTaken::kYes;
}

}  // namespace velmo
