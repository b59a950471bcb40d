"""Clips for the real media player, made by ffmpeg: a few seconds of test picture and tone."""

import shutil
import subprocess

from .registry import CaseSkipped


def make_clip(path, seconds=4):
    """Writes a small AVI with picture and sound to path; the case is skipped without ffmpeg."""
    if shutil.which("ffmpeg") is None:
        raise CaseSkipped("ffmpeg is not installed")
    subprocess.run(["ffmpeg", "-loglevel", "error", "-f", "lavfi", "-i",
                    f"testsrc=duration={seconds}:size=160x120:rate=10", "-f", "lavfi", "-i",
                    f"sine=duration={seconds}", "-shortest", path], check=True, timeout=60,
                   stdin=subprocess.DEVNULL)
    return path
