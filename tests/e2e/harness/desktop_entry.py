"""A desktop entry read as a desktop reads it: its keys, and the command and working folder of a
start from the menu."""

_STRING_ESCAPES = {"s": " ", "n": "\n", "t": "\t", "r": "\r", "\\": "\\"}
_FIELD_CODES = {"%f", "%F", "%u", "%U", "%i", "%c", "%k"}


def read(path):
    """The keys of the [Desktop Entry] group, their string escapes undone."""
    keys, group = {}, None
    with open(path, encoding="utf-8") as entry:
        for line in entry.read().splitlines():
            if not line or line.startswith("#"):
                continue
            if line.startswith("["):
                group = line
            elif group == "[Desktop Entry]":
                key, _, value = line.partition("=")
                keys[key.strip()] = _unescape(value.strip())
    return keys


def launch(path, root=""):
    """(argv, folder) of a start from the menu with no file given; root is put before both, for
    an entry unpacked below a folder of its own."""
    keys = read(path)
    argv = [argument.replace("%%", "%") for argument in exec_arguments(keys["Exec"])
            if argument not in _FIELD_CODES]
    return [root + argv[0]] + argv[1:], root + keys["Path"]


def exec_arguments(value):
    """Exec split into arguments: double quotes group, and inside them a backslash escapes."""
    arguments, current, quoted, escaped, started = [], [], False, False, False
    for char in value:
        if escaped:
            current.append(char)
            escaped = False
        elif quoted and char == "\\":
            escaped = True
        elif char == '"':
            quoted, started = not quoted, True
        elif char == " " and not quoted:
            if started or current:
                arguments.append("".join(current))
            current, started = [], False
        else:
            current.append(char)
    if started or current:
        arguments.append("".join(current))
    return arguments


def _unescape(value):
    out, chars = [], iter(value)
    for char in chars:
        if char == "\\":
            following = next(chars, "")
            out.append(_STRING_ESCAPES.get(following, "\\" + following))
        else:
            out.append(char)
    return "".join(out)
