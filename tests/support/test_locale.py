"""The locale the product's processes run under in the tests: LANG and LC_ALL as a desktop sets
them, VELMO_TEST_LOCALE or by default Russian, the product's own language."""

import locale
import os

DEFAULT = "ru_RU.UTF-8"


def chosen():
    return os.environ.get("VELMO_TEST_LOCALE") or DEFAULT


def environment(base, name=None):
    """base without the caller's locale variables, under the named (or the chosen) locale."""
    name = name or chosen()
    env = {key: value for key, value in base.items()
           if not key.startswith("LANG") and not key.startswith("LC_")}
    env.update(LANG=name, LC_ALL=name)
    return env


def require(env):
    """Raises unless every locale env names is generated: glibc would silently fall back to C,
    and a test under it would prove nothing."""
    previous = locale.setlocale(locale.LC_ALL)
    try:
        for key in ("LANG", "LC_ALL", "LC_MESSAGES", "LC_NUMERIC", "LC_CTYPE"):
            if env.get(key):
                try:
                    locale.setlocale(locale.LC_ALL, env[key])
                except locale.Error:
                    raise RuntimeError(f"the locale {env[key]} is not generated on this "
                                       "machine (scripts/deps makes it)") from None
    finally:
        locale.setlocale(locale.LC_ALL, previous)
