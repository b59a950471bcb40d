"""What an install of the project holds below its prefix: its files, their modes, the icons."""

import argparse
import os
import struct
import subprocess
import xml.etree.ElementTree as ElementTree

from checks import check

HERE = os.path.dirname(os.path.abspath(__file__))

ENTRY = "share/applications/velmo.desktop"
METAINFO = "share/metainfo/velmo.metainfo.xml"
HOME = "lib/velmo"
ICONS = {"share/icons/hicolor/48x48/apps/velmo.png": 48,
         "share/icons/hicolor/128x128/apps/velmo.png": 128}
SCALABLE_ICON = "share/icons/hicolor/scalable/apps/velmo.svg"
PROGRAMS = {"bin/velmo", "bin/velmo-mailbox", HOME + "/modules/Kvo.exe"}
DATA = {ENTRY, METAINFO, SCALABLE_ICON, *ICONS,
        "share/doc/velmo/protocol.md", "share/doc/velmo/copyright",
        "share/doc/velmo/changelog.gz", "share/man/man1/velmo.1.gz",
        "share/man/man1/velmo-mailbox.1.gz", "share/lintian/overrides/velmo"}


def arguments(description):
    parser = argparse.ArgumentParser(description=description)
    parser.add_argument("--build", required=True)
    parser.add_argument("--version", required=True, help="the project's version")
    parser.add_argument("--effects", help="the 3D module's sample effects, when it is built")
    parser.add_argument("--with-conform", action="store_true")
    return parser.parse_args()


def expected(options):
    """(programs, data files) of an install, relative to its prefix."""
    programs, data = set(PROGRAMS), set(DATA)
    if options.effects:
        programs |= {HOME + "/modules/Hux.exe", HOME + "/modules/hux-loader"}
        data |= {f"{HOME}/modules/effects/{name}" for name in os.listdir(options.effects)}
    if options.with_conform:
        programs.add("bin/velmo-conform")
        data.add("share/man/man1/velmo-conform.1.gz")
    return programs, data


def files_below(prefix):
    found = set()
    for folder, _, names in os.walk(prefix):
        found |= {os.path.relpath(os.path.join(folder, name), prefix) for name in names}
    return found


def check_files(prefix, options):
    """Exactly the expected files, programs executable and data not."""
    programs, data = expected(options)
    found = files_below(prefix)
    check(found == programs | data, f"below {prefix}: missing {sorted(programs | data - found)}, "
          f"not expected {sorted(found - programs - data)}")
    for name in found:
        executable = os.stat(os.path.join(prefix, name)).st_mode & 0o111 == 0o111
        check(executable == (name in programs),
              f"{name} is {'' if executable else 'not '}executable")
    check(b"libmpv.so" in needed_libraries(os.path.join(prefix, HOME, "modules", "Kvo.exe")),
          "modules/Kvo.exe is not the media player on libmpv")


def needed_libraries(program):
    dynamic = subprocess.run(["readelf", "--dynamic", program], check=True, capture_output=True)
    return dynamic.stdout


def check_icons(prefix):
    for name, size in ICONS.items():
        with open(os.path.join(prefix, name), "rb") as png:
            header = png.read(24)
        check(header[:8] == b"\x89PNG\r\n\x1a\n", f"{name} is not a PNG")
        check(struct.unpack(">II", header[16:24]) == (size, size), f"{name} is not {size} square")
    svg = ElementTree.parse(os.path.join(prefix, SCALABLE_ICON)).getroot()
    check(svg.tag == "{http://www.w3.org/2000/svg}svg" and svg.get("viewBox"),
          f"{SCALABLE_ICON} is not a scalable SVG drawing")
