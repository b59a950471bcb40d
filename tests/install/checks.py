"""How the install checks state what must hold and report it: one line, exit status 1."""

import sys


class Failure(Exception):
    pass


def check(condition, message):
    if not condition:
        raise Failure(message)


def run(main):
    """Runs a check script's main, a failed check printed as one line and exit status 1."""
    try:
        main()
    except Failure as failure:
        print("FAIL:", failure, flush=True)
        sys.exit(1)
    print("PASS", flush=True)
