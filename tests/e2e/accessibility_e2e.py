#!/usr/bin/env python3
"""The real program as a screen reader sees it: on a private Xvfb, inside a private D-Bus session
(run this under dbus-run-session), with the AT-SPI registry and Qt's Linux accessibility on.
Places two cells and a link with xdotool, reads the names from the accessibility tree, and
listens for the status line to be announced when a refusal appears in it.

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
    seen = {}
    for node in walk(app):
        seen.setdefault(node.get_role_name(), []).append(node.get_name())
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


def run(proc):
    window = wait_for(lambda: xdotool("search", "--onlyvisible", "--pid", proc.pid, "--name",
                                      "^Form1$").split(), 20)
    if not window:
        sys.exit("the window Form1 never appeared")
    geometry = dict(line.split("=") for line in
                    xdotool("getwindowgeometry", "--shell", window[0]).split())
    x0, y0 = int(geometry["X"]), int(geometry["Y"])

    def click(x, y, button=1):
        xdotool("mousemove", x0 + x, y0 + y, "click", button)

    app = wait_for(lambda: application_of(proc.pid), 20)
    if app is None:
        sys.exit("the program never appeared on the accessibility bus")

    # Two cells with a right press each, then a link with a left press on each.
    click(200, 300, 3)
    click(400, 300, 3)
    click(212, 312)
    click(412, 312)

    wanted = ["Ячейка 0: порог 2, активация 0", "Ячейка 1: порог 2, активация 0",
              "Связь 0 → 1, вес 1"]
    labels = wait_for(lambda: all(n in names_by_role(app).get("label", []) for n in wanted)
                      and names_by_role(app)["label"])
    for name in wanted:
        check(bool(labels) and name in labels, "a label named " + repr(name))

    surface = next((n for n in walk(app) if n.get_name() == "Сеть"), None)
    check(surface is not None, "the surface is there, named 'Сеть'")
    if surface is not None:
        # Eight controls and the three boxes in use; the other 217 boxes are left out.
        check(surface.get_child_count() == 11,
              "the surface offers 11 objects (it offers %d)" % surface.get_child_count())

    seen = names_by_role(app)
    for name in ["Запустить", ">", "Добавить"]:
        check(name in seen.get("push button", []), "a push button named " + repr(name))
    for name in ["Для активации:", "Активация:", "Номер ячейки для очереди"]:
        check(name in seen.get("text", []), "a text field named " + repr(name))

    # The names follow the record: a reset paints the cells, and empties the wait list so that
    # a start cell can be refused.
    click(120 + 60, 8 + 12)  # "Запустить"
    check(bool(wait_for(lambda: "Ячейка 0: порог 2, активация 0, жёлтая"
                        in names_by_role(app).get("label", []))),
          "after a reset the cell's name tells its new colour")

    # The status line is announced: a refusal makes it show, with the refusal as its name.
    heard = []

    def on_event(event):
        try:
            heard.append((event.type, event.detail1, event.source.get_role_name(),
                          event.source.get_name()))
        except GLib.Error:
            pass

    listener = Atspi.EventListener.new(on_event)
    listener.register("object:state-changed:showing")
    listener.register("object:property-change:accessible-name")
    # Without a window manager the keyboard goes where it is put.
    xdotool("windowfocus", "--sync", window[0])
    click(648 + 36, 56 + 9)
    xdotool("type", "abc")
    click(648 + 36, 80 + 8)

    def announced():
        return [h for h in heard if h[0] == "object:state-changed:showing" and h[1] == 1
                and h[3].startswith("Ячейка не добавлена в очередь")]

    shown = wait_for(announced)
    check(bool(shown), "the refusal is announced by the status line appearing")
    if shown:
        check(shown[0][2] == "notification", "the status line is a notification (it is a "
              + shown[0][2] + ")")
        check("«abc»" in shown[0][3], "the announcement quotes what was typed")


if __name__ == "__main__":
    main()
