#!/usr/bin/env python3
"""The real program as a screen reader sees it: on a private Xvfb, inside a private D-Bus session
(run this under dbus-run-session), with the AT-SPI registry and Qt's Linux accessibility on.
Places two cells and a link with xdotool, edits, steps and removes, reads the names from the
accessibility tree, and listens for what the program announces: cells and links coming and going,
a cell's new name after an edit and after a step, and each refusal in the status line.

Usage: dbus-run-session -- python3 accessibility_e2e.py PATH_TO_PROGRAM"""

import os
import subprocess
import sys
import time

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi, GLib  # noqa: E402

failures = []


def check(condition, what):
    print(("ok   " if condition else "FAIL ") + what, flush=True)
    if not condition:
        failures.append(what)


def wait_for(condition, seconds=10.0):
    """Polls the condition, serving accessibility events meanwhile; its last value."""
    end = time.monotonic() + seconds
    while True:
        while GLib.MainContext.default().iteration(False):
            pass
        value = condition()
        if value or time.monotonic() > end:
            return value
        time.sleep(0.02)


def start_xvfb():
    read_end, write_end = os.pipe()
    server = subprocess.Popen(
        ["Xvfb", "-displayfd", str(write_end), "-noreset", "-screen", "0", "1280x1024x24",
         "-nolisten", "tcp"],
        pass_fds=[write_end], stderr=subprocess.DEVNULL)
    os.close(write_end)
    number = b""
    with os.fdopen(read_end, "rb") as pipe:
        while not number.endswith(b"\n"):
            c = pipe.read(1)
            if not c:
                break
            number += c
    if not number.strip():
        sys.exit("Xvfb did not start")
    os.environ["DISPLAY"] = ":" + number.decode().strip()
    return server


def xdotool(*arguments):
    return subprocess.run(["xdotool", *map(str, arguments)], capture_output=True, text=True,
                          timeout=20).stdout


def walk(node, depth=0):
    """Every object under node, depth first."""
    if node is None or depth > 20:
        return
    yield node
    for i in range(node.get_child_count()):
        yield from walk(node.get_child_at_index(i), depth + 1)


def application_of(pid):
    desktop = Atspi.get_desktop(0)
    for i in range(desktop.get_child_count()):
        app = desktop.get_child_at_index(i)
        if app is not None and app.get_process_id() == pid:
            return app
    return None


def names_by_role(app):
    """The names of every object, by role: the role's value, since its name differs between
    versions of AT-SPI ("push button" in 2.46 is "button" in 2.56)."""
    seen = {}
    for node in walk(app):
        seen.setdefault(node.get_role(), []).append(node.get_name())
    return seen


def main():
    program = sys.argv[1]
    server = start_xvfb()
    env = dict(os.environ, QT_QPA_PLATFORM="xcb", QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1")
    env.pop("WAYLAND_DISPLAY", None)
    proc = subprocess.Popen([program], env=env, stderr=subprocess.DEVNULL)
    try:
        run(proc)
    finally:
        proc.terminate()
        proc.wait(10)
        server.terminate()
        server.wait(10)
    if failures:
        sys.exit("failed: " + "; ".join(failures))


class Notices:
    """Every notice the program sends, as it is heard: what a screen reader learns from the events
    alone, without reading the tree again. Names are taken when the event is handled."""

    KINDS = ["object:children-changed", "object:property-change:accessible-name",
             "object:state-changed:showing"]

    def __init__(self):
        self.heard = []
        self.listener = Atspi.EventListener.new(self.on_event)
        for kind in self.KINDS:
            self.listener.register(kind)

    def on_event(self, event):
        try:
            item = {"type": event.type, "detail1": event.detail1,
                    "source_role": event.source.get_role(), "source": event.source.get_name()}
            if event.type.startswith("object:children-changed"):
                child = event.any_data
                # A cell's description is its number (the tooltip), also once it is removed.
                item["child"] = child.get_description() if child is not None else None
                item["child_name"] = child.get_name() if child is not None else None
            elif event.type == "object:property-change:accessible-name":
                # The name the notice carries (older libatspi hands over the object instead,
                # whose name it has just updated from the notice).
                name = event.any_data
                item["name"] = name if isinstance(name, str) else item["source"]
            self.heard.append(item)
        except GLib.Error:
            pass

    def since(self, mark):
        return self.heard[mark:]

    def mark(self):
        return len(self.heard)


def run(proc):
    window = wait_for(lambda: xdotool("search", "--onlyvisible", "--pid", proc.pid, "--name",
                                      "^Form1$").split(), 20)
    if not window:
        sys.exit("the window Form1 never appeared")
    geometry = dict(line.split("=") for line in
                    xdotool("getwindowgeometry", "--shell", window[0]).split())
    x0, y0 = int(geometry["X"]), int(geometry["Y"])

    def click(x, y, button=1, repeat=1):
        xdotool("mousemove", x0 + x, y0 + y, "click", "--repeat", repeat, "--delay", 60, button)

    def type_into(x, y, text):
        """Replaces the text of the field at (x, y), as a user would: click, select all, type."""
        click(x, y)
        xdotool("key", "ctrl+a")
        xdotool("type", text)

    app = wait_for(lambda: application_of(proc.pid), 20)
    if app is None:
        sys.exit("the program never appeared on the accessibility bus")

    notices = Notices()
    # The program sends only what some client listens for; give it time to learn of the listener.
    wait_for(lambda: False, 1.0)
    # Without a window manager the keyboard goes where it is put.
    xdotool("windowfocus", "--sync", window[0])

    def heard(mark, test, seconds=10.0):
        return wait_for(lambda: [h for h in notices.since(mark) if test(h)], seconds)

    # Two cells with a right press each, then a link with a left press on each.
    mark = notices.mark()
    click(200, 300, 3)
    click(400, 300, 3)
    click(212, 312)
    click(412, 312)

    wanted = ["Ячейка 0: порог 2, активация 0", "Ячейка 1: порог 2, активация 0",
              "Связь 0 → 1, вес 1"]
    label = Atspi.Role.LABEL
    labels = wait_for(lambda: all(n in names_by_role(app).get(label, []) for n in wanted)
                      and names_by_role(app)[label])
    for name in wanted:
        check(bool(labels) and name in labels, "a label named " + repr(name))

    surface = next((n for n in walk(app) if n.get_name() == "Сеть"), None)
    check(surface is not None, "the surface is there, named 'Сеть'")
    if surface is not None:
        # Eight controls and the three boxes in use; the other 217 boxes are left out.
        check(surface.get_child_count() == 11,
              "the surface offers 11 objects (it offers %d)" % surface.get_child_count())

    def added(h):
        return h["type"] == "object:children-changed:add" and h["source"] == "Сеть"

    for number in ["0", "1"]:
        check(bool(heard(mark, lambda h: added(h) and h["child"] == number)),
              "the surface announces cell %s as a new child" % number)
    check(bool(heard(mark, lambda h: added(h) and (h["child_name"] or "").startswith("Связь 0"))),
          "the surface announces the link as a new child")

    seen = names_by_role(app)
    for name in ["Запустить", ">", "Добавить"]:
        check(name in seen.get(Atspi.Role.PUSH_BUTTON, []), "a push button named " + repr(name))
    for name in ["Для активации:", "Активация:", "Номер ячейки для очереди"]:
        check(name in seen.get(Atspi.Role.TEXT, []), "a text field named " + repr(name))

    def renamed(name):
        return lambda h: h["type"] == "object:property-change:accessible-name" and h["name"] == name

    # An activation typed into the inspector: the cell's new name is announced once the tick has
    # written the number into the box.
    click(212, 312, 3)  # selects cell 0 for the inspector
    mark = notices.mark()
    type_into(736 + 44, 32 + 9, "5")
    check(bool(heard(mark, renamed("Ячейка 0: порог 2, активация 5"))),
          "an activation edit announces the cell's new name")

    # The names follow the record: a reset paints the cells, and empties the wait list so that
    # a start cell can be refused.
    click(120 + 60, 8 + 12)  # "Запустить"
    check(bool(wait_for(lambda: "Ячейка 0: порог 2, активация 5, жёлтая"
                        in names_by_role(app).get(label, []))),
          "after a reset the cell's name tells its new colour")

    # The status line is announced: a refusal makes it show, with the refusal as its name, and
    # the same refusal again is announced again.
    def refusal_shown(h):
        return (h["type"] == "object:state-changed:showing" and h["detail1"] == 1
                and h["source"].startswith("Ячейка не добавлена в очередь"))

    mark = notices.mark()
    type_into(648 + 36, 56 + 9, "abc")
    click(648 + 36, 80 + 8)  # "Добавить"
    shown = heard(mark, refusal_shown)
    check(bool(shown), "the refusal is announced by the status line appearing")
    if shown:
        check(shown[0]["source_role"] == Atspi.Role.NOTIFICATION,
              "the status line is a notification (it is a %s)"
              % Atspi.role_get_name(shown[0]["source_role"]))
        check("«abc»" in shown[0]["source"], "the announcement quotes what was typed")
    mark = notices.mark()
    click(648 + 36, 80 + 8)
    check(bool(heard(mark, refusal_shown)), "the same refusal again is announced again")

    # A step: cell 0 (activation 5, threshold 2) fires, turns green and drops to 0; cell 1 gets
    # the signal. Both new names are announced.
    type_into(648 + 36, 56 + 9, "0")
    click(648 + 36, 80 + 8)  # "Добавить"
    mark = notices.mark()
    click(248 + 12, 8 + 12)  # ">"
    check(bool(heard(mark, renamed("Ячейка 0: порог 2, активация 0, зелёная"))),
          "a step announces the fired cell's new name")
    check(bool(heard(mark, lambda h: h["type"] == "object:property-change:accessible-name"
                     and h["name"].startswith("Ячейка 1: порог 2, активация 5"))),
          "a step announces the new name of the cell it reached")

    # A double-click removes cell 1: the surface announces that it lost that child.
    mark = notices.mark()
    click(412, 312, 1, 2)
    check(bool(heard(mark, lambda h: h["type"] == "object:children-changed:remove"
                     and h["source"] == "Сеть" and h["child"] == "1")),
          "the surface announces the removed cell")
    check(bool(wait_for(lambda: not any(n.startswith("Ячейка 1")
                                        for n in names_by_role(app).get(label, [])))),
          "the removed cell is out of the tree")


if __name__ == "__main__":
    main()
