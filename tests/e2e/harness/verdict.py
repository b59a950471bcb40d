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
