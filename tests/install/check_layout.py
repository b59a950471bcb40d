#!/usr/bin/python3
"""cmake --install into a fresh prefix whose name needs quoting: the layout, the icons, and the
desktop entry and metainfo as their validators and a desktop read them."""

import os
import subprocess
import sys
import tempfile

sys.dont_write_bytecode = True  # no caches beside the sources

import checks  # noqa: E402
import desktop_metadata as metadata  # noqa: E402
import install_layout as layout  # noqa: E402


def main():
    options = layout.arguments(__doc__.splitlines()[0])
    with tempfile.TemporaryDirectory(prefix="velmo-install-") as temp:
        prefix = os.path.join(temp, "my apps $1 50%")
        subprocess.run(["cmake", "--install", options.build, "--prefix", prefix], check=True,
                       stdout=subprocess.DEVNULL)
        layout.check_files(prefix, options)
        layout.check_icons(prefix)
        metadata.check_entry(prefix, prefix)
        metadata.check_metainfo(prefix, options.version)
        metadata.check_changelog(prefix, options.version)


if __name__ == "__main__":
    checks.run(main)
