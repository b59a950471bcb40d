"""Clips for the real media player, made by ffmpeg: a few seconds of test picture and tone."""

import shutil
import subprocess

from .registry import CaseSkipped


def make_clip(path, seconds=4, size=(160, 120)):
    """Writes an AVI with picture (small unless size says) and sound to path; the case is
    skipped without ffmpeg."""
    if shutil.which("ffmpeg") is None:
        raise CaseSkipped("ffmpeg is not installed")
    subprocess.run(["ffmpeg", "-loglevel", "error", "-f", "lavfi", "-i",
                    f"testsrc=duration={seconds}:size={size[0]}x{size[1]}:rate=10", "-f", "lavfi", "-i",
                    f"sine=duration={seconds}", "-shortest", path], check=True, timeout=60,
                   stdin=subprocess.DEVNULL)
    return path
