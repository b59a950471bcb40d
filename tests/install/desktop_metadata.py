"""The desktop's view of an install: the desktop entry and the AppStream metainfo as their
validators and a desktop read them, and the change log's version."""

import os
import re
import subprocess
import sys
import xml.etree.ElementTree as ElementTree

from checks import check
from install_layout import ENTRY, HERE, HOME, METAINFO

sys.path.insert(0, os.path.join(HERE, "..", "e2e"))
from harness import desktop_entry  # noqa: E402

# The extensions that the toolbar routes to a module.
ROUTED = [".avi", ".wmv", ".mpg", ".mpeg", ".wav", ".wave", ".mp3", ".ogg", ".mid", ".midi",
          ".aiff", ".wma", ".x", ".3ds", ".md2", ".md3", ".mdl", ".bsp"]
MIME_GLOBS = "/usr/share/mime/globs2"


def check_entry(prefix, installed_as, root=""):
    """The desktop entry passes desktop-file-validate and starts the installed toolbar in the
    folder that holds the installed modules; installed_as is the prefix the entry names."""
    path = os.path.join(prefix, ENTRY)
    validation = subprocess.run(["desktop-file-validate", path], capture_output=True, text=True)
    check(validation.returncode == 0 and not validation.stdout.strip(),
          f"desktop-file-validate: {validation.stdout}{validation.stderr}")
    keys = desktop_entry.read(path)
    argv, folder = desktop_entry.launch(path, root)
    check(argv == [root + installed_as + "/bin/velmo"], f"Exec starts {argv}")
    # "Open with" hands the file to the toolbar.
    exec_arguments = desktop_entry.exec_arguments(keys["Exec"])
    check(exec_arguments[1:] == ["%F"], f"Exec passes {exec_arguments[1:]}, not the files (%F)")
    check(folder == root + installed_as + "/" + HOME, f"Path= is {folder}")
    check(os.access(os.path.join(folder, "modules", "Kvo.exe"), os.X_OK),
          f"no media player in {folder}/modules")
    check({"AudioVideo", "Player"} <= set(keys["Categories"].split(";")),
          f"Categories={keys['Categories']}")
    check(keys["Icon"] == "velmo", f"Icon={keys['Icon']}")
    check_mime_types(set(filter(None, keys["MimeType"].split(";"))))


def check_mime_types(listed):
    """Every routed extension that the desktop knows a type for is listed, and nothing else."""
    known = {}
    with open(MIME_GLOBS, encoding="utf-8") as globs:
        for line in globs:
            fields = line.rstrip("\n").split(":")
            if len(fields) >= 3 and fields[2].startswith("*."):
                known.setdefault(fields[2][1:].lower(), set()).add(fields[1])
    routed = {extension: known[extension] for extension in ROUTED if extension in known}
    for extension, types in routed.items():
        check(types & listed, f"MimeType= lists none of {sorted(types)} for {extension}")
    leading = set().union(*routed.values())
    check(listed <= leading, f"MimeType= lists {sorted(listed - leading)}, which are not routed")


def check_metainfo(prefix, version):
    path = os.path.join(prefix, METAINFO)
    validation = subprocess.run(["appstreamcli", "validate", "--no-net", "--pedantic", path],
                                capture_output=True, text=True)
    check(validation.returncode == 0, f"appstreamcli validate: {validation.stdout}")
    component = ElementTree.parse(path).getroot()
    check(component.findtext("launchable") == os.path.basename(ENTRY),
          f"launchable {component.findtext('launchable')}")
    provided = {binary.text for binary in component.iterfind("provides/binary")}
    installed = set(os.listdir(os.path.join(prefix, "bin")))
    check(provided == installed, f"provides the binaries {sorted(provided)}, not {sorted(installed)}")
    newest = component.find("releases/release").get("version")
    check(newest == version, f"the newest release is {newest}, the project is at {version}")


def check_changelog(prefix, version):
    changelog = subprocess.run(["gzip", "-dc", os.path.join(prefix, "share/doc/velmo/changelog.gz")],
                               check=True, capture_output=True, text=True).stdout
    top = re.match(r"velmo \(([^)]+)\)", changelog)
    check(top and top.group(1) == version, f"the change log starts with {changelog[:40]!r}")
