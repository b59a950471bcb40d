"""The suite's cases, registered by name in the order they are defined."""

CASES = {}


class CaseSkipped(Exception):
    pass


def case(name):
    def register(function):
        CASES[name] = function
        return function
    return register


class World:
    """What a case gets: the build, the shared X server's desktop, and fresh sessions that the
    runner closes after the case, passed or not."""

    def __init__(self, build, desktop, session_type):
        self.build, self.desktop = build, desktop
        self._session_type = session_type
        self.sessions = []

    def session(self, desktop=None, **options):
        """A fresh session, on the shared desktop unless another one is given."""
        made = self._session_type(self.build, desktop or self.desktop, **options)
        self.sessions.append(made)
        return made

    def finish(self, session):
        """Ends a session that passed before the case is over."""
        session.close(keep=False)
        self.sessions.remove(session)
