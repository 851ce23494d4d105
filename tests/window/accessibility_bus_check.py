#!/usr/bin/env python3
"""Reads the running game through the desktop's accessibility bus, as a
screen reader does (pyatspi), and plays from the keyboard (xdotool): the
elements' names, roles, values and descriptions, the announcements of a
pick-up, a put-back, a move and a refused move, a level chosen through the
selector's value, and the result read as a dialog.

Run by accessibility_bus_test.sh, which starts the buses and the game.
Exit status 0 when every check holds, 1 at the first that fails."""

import subprocess
import sys
import time

import pyatspi
from gi.repository import GLib

TITLE_START = "Les tours de Kavro"


def fail(message):
    print("FAIL: " + message, file=sys.stderr)
    sys.exit(1)


def check(condition, message):
    if not condition:
        fail(message)


def pump(seconds):
    """Lets the accessibility events in for a while."""
    end = time.time() + seconds
    context = GLib.MainContext.default()
    while time.time() < end:
        while context.pending():
            context.iteration(False)
        time.sleep(0.02)


def wait_for(what, seconds=10.0):
    end = time.time() + seconds
    while time.time() < end:
        found = what()
        if found:
            return found
        pump(0.1)
    return None


def game_application():
    for app in pyatspi.Registry.getDesktop(0):
        if app is not None and app.name == "kavro99":
            return app
    return None


def windows(app):
    return [w for w in app if w is not None]


def main_window(app):
    for w in windows(app):
        if w.name.startswith(TITLE_START):
            return w
    return None


def element(window, role, name=None):
    for child in window:
        if child.getRoleName() == role and (name is None or child.name == name):
            return child
    fail("no %s named %r among %r" % (role, name, [(c.getRoleName(), c.name) for c in window]))


def value_of(obj):
    return obj.queryValue().currentValue


def keys(*names):
    subprocess.run(["xdotool", "key", "--clearmodifiers", "--delay", "60"] + list(names),
                   check=True)


class Announcements:
    """The notification's text each time it shows."""

    def __init__(self):
        self.heard = []
        pyatspi.Registry.registerEventListener(self.on_showing, "object:state-changed:showing")

    def on_showing(self, event):
        if event.detail1 == 1 and event.source.getRoleName() == "notification":
            self.heard.append(event.source.name)

    def after(self, *key_names):
        """Presses the keys and returns what was announced meanwhile."""
        start = len(self.heard)
        for name in key_names:
            before = len(self.heard)
            keys(name)
            wait_for(lambda: len(self.heard) > before, 5)
        return self.heard[start:]


def main():
    app = wait_for(game_application, 30)
    check(app is not None, "the game is not on the accessibility bus")
    window = wait_for(lambda: main_window(app), 10)
    check(window is not None, "no main window")
    check(window.getRoleName() == "frame", "the window is a %s" % window.getRoleName())

    # The elements, in reading order.
    expected = [("label", "Nombre d'essais : aucun"), ("spin button", "Nombre de disques"),
                ("panel", "Base de gauche"), ("panel", "Base du milieu"),
                ("panel", "Base de droite"), ("push button", "Jouer"),
                ("push button", "Abandonner"), ("push button", "Aide"),
                ("push button", "Solution"), ("push button", "Fermer"),
                ("notification", "")]
    seen = [(c.getRoleName(), c.name) for c in window]
    check(seen == expected, "elements: %r" % seen)

    selector = element(window, "spin button", "Nombre de disques")
    value = selector.queryValue()
    check((value.currentValue, value.minimumValue, value.maximumValue) == (3, 3, 6),
          "selector: %r" % ((value.currentValue, value.minimumValue, value.maximumValue),))
    counter = element(window, "label")
    check(value_of(counter) == 0, "counter value %r" % value_of(counter))
    bases = {name: element(window, "panel", name)
             for name in ("Base de gauche", "Base du milieu", "Base de droite")}
    described = [b.description for b in bases.values()]
    check(described == ["bleu, fuchsia, violet", "vide", "vide"], "bases: %r" % described)
    check(element(window, "push button", "Jouer").description ==
          "Commencer une nouvelle partie", "no description on Jouer")

    # The level set as a screen reader sets a value: five disks at once.
    value.currentValue = 5
    check(wait_for(lambda: bases["Base de gauche"].description ==
                   "jaune, vert, bleu, fuchsia, violet", 5),
          "five disks not laid out: %r" % bases["Base de gauche"].description)
    value.currentValue = 3
    check(wait_for(lambda: bases["Base de gauche"].description == "bleu, fuchsia, violet", 5),
          "three disks not laid out again")

    # Play from the keyboard, hearing each step.
    heard = Announcements()
    subprocess.run(["xdotool", "search", "--sync", "--name", TITLE_START, "windowactivate",
                    "--sync"], check=True, stdout=subprocess.DEVNULL)
    keys("j")
    check(wait_for(lambda: not element(window, "push button", "Jouer").getState().contains(
        pyatspi.STATE_ENABLED), 5), "the game did not start")
    steps = [
        ("1", "Disque violet pris sur la base de gauche."),
        ("1", "Disque violet reposé sur la base de gauche."),
        ("1", "Disque violet pris sur la base de gauche."),
        ("3", "Disque violet posé sur la base de droite. Nombre d'essais : 1."),
        ("1", "Disque fuchsia pris sur la base de gauche."),
        ("3", "Impossible : le disque fuchsia ne va pas sur le disque violet. "
              "Il reste sur la base de gauche."),
        ("2", "Aucun disque à prendre sur la base du milieu."),
        ("1", "Disque fuchsia pris sur la base de gauche."),
        ("2", "Disque fuchsia posé sur la base du milieu. Nombre d'essais : 2."),
    ]
    for key, said in steps:
        got = heard.after(key)
        check(got == [said], "after %s: heard %r, not %r" % (key, got, said))
    check(wait_for(lambda: [b.description for b in bases.values()] ==
                   ["bleu", "fuchsia", "violet"], 5),
          "bases after two moves: %r" % [b.description for b in bases.values()])
    check(counter.name == "Nombre d'essais : 2" and value_of(counter) == 2,
          "counter: %r %r" % (counter.name, value_of(counter)))

    # The rest of the shortest game; its last move opens the result.
    got = heard.after("3", "2", "1", "3", "2", "1", "2", "3", "1")
    check(got[-1] == "Disque violet pris sur la base de gauche.", "heard %r" % got)
    keys("3")

    def result_dialog():
        for w in windows(app):
            if w.getRoleName() in ("dialog", "alert"):
                text = " ".join([w.name, w.description] + [c.name for c in w])
                if "BRAVO" in text:
                    return w
        return None

    dialog = wait_for(result_dialog, 15)
    check(dialog is not None,
          "no result dialog: %r" % [(w.getRoleName(), w.name) for w in windows(app)])
    keys("Return")
    check(wait_for(lambda: result_dialog() is None, 10), "the result did not close")
    check(wait_for(lambda: [b.description for b in bases.values()] ==
                   ["bleu, fuchsia, violet", "vide", "vide"], 5), "not back to three disks")
    print("accessibility bus: every check holds")
    return 0


if __name__ == "__main__":
    sys.exit(main())
