"""Where things are on the toolbar, in its client-area pixels (left, top, width, height)."""

lbPlay = (51, 116, 41, 41)
lbStop = (113, 111, 33, 33)
lbLast = (165, 110, 33, 33)
lbOpen = (267, 120, 24, 33)
lbExit = (293, 99, 12, 19)
lbRepeat = (194, 152, 15, 20)
lbVolume = (98, 144, 17, 30)
lbVisual = (64, 179, 49, 32)
lbTexture = (120, 182, 42, 24)
lbFX = (175, 184, 39, 25)
lbEnv = (224, 182, 49, 26)
STRIP_BUTTONS = {"lbVisual": lbVisual, "lbTexture": lbTexture, "lbFX": lbFX, "lbEnv": lbEnv}

# The seek thumb's band: it is 28 x 15 at top 78, its left edge runs 46 to 258.
SEEK_BAND = (30, 78, 290, 15)
SEEK_TOP, SEEK_WIDTH, SEEK_MIN, SEEK_TRAVEL = 78, 28, 46, 212

# The volume thumb, 10 x 20 at top 150, at its start place: left edge 140 of 118 to 160.
VOLUME_THUMB = (140, 150, 10, 20)

# The 3D strip's pads, below the capsule, which ends at y 178.
STRIP = (59, 180, 219, 31)
STRIP_BITMAP_AT = (59, 176)

# A bare skin pixel of the capsule, away from every control, and a see-through one.
SKIN = (30, 120)
SEE_THROUGH = (6, 6)

# Where the window centres on the cursor during a drag: half of 337 x 244, truncated.
CENTRE = (168, 122)

# In the material dialog's client area.
stDiffuse = (136, 8, 41, 17)


def centre(rect):
    left, top, width, height = rect
    return left + width // 2, top + height // 2
