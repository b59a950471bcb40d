"""How a case states what must hold: a check now, or a wait with a deadline."""

import time


class CaseFailure(Exception):
    pass


def check(condition, message):
    if not condition:
        raise CaseFailure(message)


def wait_until(test, what, timeout=10.0, every=0.05):
    """Polls test until it returns something true, which is returned; fails after timeout."""
    deadline = time.monotonic() + timeout
    while True:
        result = test()
        if result:
            return result
        if time.monotonic() > deadline:
            raise CaseFailure("timed out waiting for " + what)
        time.sleep(every)


def wait_for(read, expected, what, timeout=10.0):
    """Polls read until it gives expected; fails after timeout as a check would: what, then the
    last reading."""
    last = []

    def arrived():
        last[:] = [read()]
        return last[0] == expected
    try:
        wait_until(arrived, what, timeout)
    except CaseFailure:
        raise CaseFailure(f"{what} {last[0]}, not {expected}") from None
