#!/usr/bin/env python3
"""The English catalogue against the texts the toolbar's sources hold now: lupdate reads the
sources into a scratch copy of the catalogue, which must then have a finished English entry for
every text, and no entry for a text that no source holds any more."""
import argparse
import json
import shutil
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ET
from pathlib import Path


def entries(catalogue):
    """(context, source) -> translation type ("" when finished) of every message."""
    found = {}
    for context in ET.parse(catalogue).getroot().iter("context"):
        name = context.findtext("name")
        for message in context.iter("message"):
            kind = message.find("translation").get("type", "")
            found[(name, message.findtext("source"))] = kind
    return found


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--cmake", required=True)
    parser.add_argument("--lupdate", required=True)
    parser.add_argument("--project-generator", required=True)
    parser.add_argument("--project", required=True, help="the lupdate project of the build")
    parser.add_argument("--catalogue", required=True)
    parser.add_argument("--lupdate-option", action="append", default=[],
                        help="a further option the build's lupdate is given")
    args = parser.parse_args()

    with tempfile.TemporaryDirectory() as scratch:
        scratch = Path(scratch)
        copy = scratch / Path(args.catalogue).name
        shutil.copyfile(args.catalogue, copy)
        project = scratch / "project.json"
        subprocess.run([args.cmake, f"-DIN_FILE={args.project}", f"-DOUT_FILE={project}",
                        "-P", args.project_generator], check=True)
        description = json.loads(project.read_text())
        description["translations"] = [str(copy)]
        project.write_text(json.dumps(description))
        subprocess.run([args.lupdate, "-silent", "-project", str(project), "-locations", "none",
                        "-source-language", "ru_RU", *args.lupdate_option], check=True)
        refreshed = entries(copy)

    untranslated = [key for key, kind in refreshed.items() if kind == "unfinished"]
    unused = [key for key, kind in refreshed.items() if kind in ("vanished", "obsolete")]
    for context, text in untranslated:
        print(f"no English for {context}: {text!r}")
    for context, text in unused:
        print(f"no source holds {context}: {text!r}")
    if not refreshed:
        print("the sources hold no translatable text")
    return 1 if untranslated or unused or not refreshed else 0


if __name__ == "__main__":
    sys.exit(main())
