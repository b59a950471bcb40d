#!/usr/bin/python3
"""The Debian package as `make package` builds it: its control fields, its files against the
install layout, lintian without an error or a hardening tag, apt able to install it, and the
toolbar started from the unpacked package as its desktop entry starts it."""

import glob
import os
import re
import subprocess
import sys
import tempfile

sys.dont_write_bytecode = True  # no caches beside the sources

import checks  # noqa: E402
import desktop_metadata as metadata  # noqa: E402
import install_layout as layout  # noqa: E402

RUN_E2E = os.path.join(layout.HERE, "..", "e2e", "run_e2e.py")


def main():
    options = layout.arguments(__doc__.splitlines()[0])
    with tempfile.TemporaryDirectory(prefix="velmo-package-") as temp:
        package = build_package(options, temp)
        check_control(package, options)
        check_contents(package, options)
        check_lintian(package)
        check_installable(package)
        root = os.path.join(temp, "root")
        subprocess.run(["dpkg-deb", "-x", package, root], check=True)
        usr = os.path.join(root, "usr")
        layout.check_files(usr, options)
        metadata.check_entry(usr, "/usr", root)
        metadata.check_metainfo(usr, options.version)
        metadata.check_changelog(usr, options.version)
        started = subprocess.run([RUN_E2E, "--build", options.build,
                                  "installed_toolbar_finds_its_modules"],
                                 env=dict(os.environ, VELMO_INSTALLED_ROOT=root))
        checks.check(started.returncode == 0, "the unpacked toolbar did not pass its start")


def build_package(options, folder):
    """The package made by CPack from the build's configuration, as the package target does."""
    subprocess.run(["cpack", "--config", os.path.join(options.build, "CPackConfig.cmake"),
                    "-B", folder], check=True, stdout=subprocess.DEVNULL)
    made = glob.glob(os.path.join(folder, "*.deb"))
    expected = os.path.join(folder, f"velmo_{options.version}_amd64.deb")
    checks.check(made == [expected], f"CPack made {made}, not {expected}")
    return expected


def check_control(package, options):
    def field(name):
        return subprocess.run(["dpkg-deb", "--field", package, name], check=True,
                              capture_output=True, text=True).stdout.strip()

    for name, value in (("Package", "velmo"), ("Version", options.version),
                        ("Architecture", "amd64"), ("Section", "video")):
        got = field(name)
        checks.check(got == value, f"{name}: {got!r}, not {value!r}")
    depends = {alternatives.split(" (")[0] for alternatives in field("Depends").split(", ")}
    wanted = {"libqt6core6", "libqt6gui6", "libqt6widgets6", "libc6",
              "timgm6mb-soundfont | sf2-soundfont-gm"}
    if options.effects:
        wanted.add("qt6-image-formats-plugins")
    checks.check(wanted <= depends, f"Depends lacks {sorted(wanted - depends)}")
    checks.check(any(re.fullmatch(r"libmpv\d+", name) for name in depends),
                 f"Depends names no libmpv: {sorted(depends)}")
    checks.check(field("Maintainer") and "\n" in field("Description"),
                 "no maintainer or no long description")


def check_contents(package, options):
    """Every file below /usr, owned by root, with the layout's modes."""
    listing = subprocess.run(["dpkg-deb", "--contents", package], check=True,
                             capture_output=True, text=True).stdout.splitlines()
    programs, data = layout.expected(options)
    files = {}
    for line in listing:
        mode, owner, _, _, _, path = line.split(maxsplit=5)
        checks.check(owner == "root/root", f"{path} is owned by {owner}")
        if not mode.startswith("d"):
            files[path.removeprefix("./usr/")] = mode
    checks.check(set(files) == programs | data,
                 f"the package holds {sorted(set(files) ^ (programs | data))} unlike the layout")
    for path, mode in files.items():
        wanted = "-rwxr-xr-x" if path in programs else "-rw-r--r--"
        checks.check(mode == wanted, f"{path} has mode {mode}, not {wanted}")


# Debian's hardening: calls checked by _FORTIFY_SOURCE, relocations bound at load (-z now).
HARDENING_TAGS = ("hardening-no-fortify-functions", "hardening-no-bindnow")


def check_lintian(package):
    # The hardening tags are of the informational kind, shown on request only.
    report = subprocess.run(["lintian", "--display-info", "--tag-display-limit", "0", package],
                            capture_output=True, text=True).stdout
    errors = [line for line in report.splitlines() if line.startswith("E:")]
    checks.check(not errors, "lintian: " + "; ".join(errors))
    unhardened = [line for line in report.splitlines()
                  if any(f" {tag} " in f"{line} " for tag in HARDENING_TAGS)]
    checks.check(not unhardened, "lintian: " + "; ".join(unhardened))
    for line in report.splitlines():
        print("lintian", line)


def check_installable(package):
    """apt, asked to install the package here, finds every dependency (a simulation only)."""
    plan = subprocess.run(["apt-get", "install", "--simulate", "--no-install-recommends",
                           package], capture_output=True, text=True)
    checks.check(plan.returncode == 0 and "Inst velmo " in plan.stdout,
                 f"apt cannot install the package: {plan.stdout[-400:]}{plan.stderr}")


if __name__ == "__main__":
    checks.run(main)
