"""What a user does with the toolbar, step by step, with xdotool."""

import time

from . import places
from .verdict import CaseFailure, wait_until


def open_file(session, path, box_follows=False):
    """Clicks the open glyph, types the full path into the file dialog's name field (which has
    the focus when the dialog comes up) and confirms with Return. When an error box is to follow,
    a window that comes up afterwards is left for the case to see."""
    desktop = session.desktop
    toolbar_only = session.windows()
    session.click(places.lbOpen)
    dialog = session.new_window(toolbar_only, "the open dialog")
    # On a loaded machine the dialog can still be setting up its name field when the first
    # keys arrive: while it stays open with the focus, the path is typed over again.
    for _ in range(3):
        desktop.focus(dialog)
        time.sleep(0.2)
        desktop.key("ctrl+a")
        desktop.type_text(path)
        desktop.key("Return")
        try:
            wait_until(lambda: dialog not in session.windows(), "the open dialog to close",
                       timeout=5)
            break
        except CaseFailure:
            if dialog not in session.windows() or desktop.focused() != dialog:
                break
    wait_until(lambda: dialog not in session.windows(), "the open dialog to close")
    if not box_follows:
        dismiss_leftovers(session, toolbar_only)


def dismiss_leftovers(session, toolbar_only):
    """Closes, with Escape as a user would, a popup that outlived its dialog (the name field's
    completion list does): it holds the pointer grab and would eat the next click."""
    if session.windows() - toolbar_only:
        time.sleep(0.2)
        session.desktop.key("Escape")
        wait_until(lambda: not session.windows() - toolbar_only, "the leftover popup to close")


def press_alt_f4(session, window):
    """Makes window the active one and presses Alt+F4, the window manager's close key."""
    session.desktop.xdotool("windowactivate", "--sync", window)
    session.desktop.key("alt+F4")


def click_away(session):
    """Moves the pointer off the toolbar, so that no glyph shows its hover colour."""
    session.desktop.move(*session.at(places.CENTRE[0], 300))
    time.sleep(0.1)


def open_material_dialog(session):
    """Clicks the visual glyph of the 3D strip and returns the material dialog it brings up."""
    before = session.windows()
    session.click(places.lbVisual)
    return session.new_window(before, "the material dialog")


def open_diffuse_chooser(session, material):
    """Clicks the material dialog's diffuse swatch and returns the colour dialog it brings up."""
    left, top, _, _ = session.desktop.geometry(material)
    middle_x, middle_y = places.centre(places.stDiffuse)
    before = session.windows()
    session.desktop.click(left + middle_x, top + middle_y)
    return session.new_window(before, "the colour dialog")


def choose_colour(session, chooser, html, add_to_custom=False):
    """Types a colour such as "#ff0000" into the colour dialog's HTML field and confirms it,
    adding it to the custom colours first when told."""
    desktop = session.desktop
    desktop.focus(chooser)
    desktop.key("alt+h")  # the HTML field, by its mnemonic
    desktop.key("ctrl+a")
    desktop.type_text(html)
    if add_to_custom:
        desktop.key("alt+a")  # "Add to Custom Colors"
    desktop.key("Return")
    wait_until(lambda: chooser not in session.windows(), "the colour dialog to close")
