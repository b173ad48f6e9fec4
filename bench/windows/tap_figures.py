#!/usr/bin/python3
"""Fast taps of N typed into Wine's Notepad: how many porog.exe counts, and how many the Qt-free
probe (tap_probe.exe: raw keyboard input and GetAsyncKeyState, read as porog.exe reads them)
counts of the same taps. Each round is ten taps, INTERVAL seconds apart, each an instant press and
release from xdotool with the pointer over Notepad. Before each tap the pointer visits porog.exe's
surface for 10 ms, at a place of its own, so that each cell lands apart from the others and the
cells can be counted on the screen; the probe's rounds move the pointer the same way.

Usage (on the display and Wine server of bench/windows/tap_figures.sh):
    tap_figures.py POROG.exe TAP_PROBE.exe ROUNDS INTERVAL... -- EMULATOR...
"""

import os
import subprocess
import sys
import time

separator = sys.argv.index("--")
POROG, PROBE, ROUNDS = sys.argv[1], sys.argv[2], int(sys.argv[3])
INTERVALS = [float(value) for value in sys.argv[4:separator]]
EMULATOR = sys.argv[separator + 1:]
sys.argv = [sys.argv[0], POROG, *EMULATOR]  # as program_wine_test.py takes them
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "../../tests/windows"))
from program_wine_test import Program, xdotool  # noqa: E402
from Xlib import display as xdisplay  # noqa: E402

TAPS = 10


def start_notepad():
    process = subprocess.Popen(["timeout", "--kill-after=10", "600", *EMULATOR, "notepad"],
                               stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                               stderr=subprocess.DEVNULL)
    found = subprocess.run(["timeout", "60", "xdotool", "search", "--sync", "--onlyvisible",
                            "--class", "notepad"], capture_output=True, text=True)
    window = found.stdout.split()[-1]
    xdotool("windowsize", window, 300, 200, "windowmove", window, 960, 100)
    time.sleep(1.0)
    return process


def focus_notepad():
    xdotool("mousemove", *NOTEPAD, "click", 1, "sleep", "0.3")


NOTEPAD = (1100, 200)
VISIT = 0.01  # seconds over the surface before each tap


def taps(interval, points):
    """Each tap typed into Notepad with the pointer over it; before it, the pointer visits the
    place on porog.exe's surface where that tap's cell is to land (N goes by the last place over
    the surface)."""
    command = []
    for x, y in points:
        command += ["mousemove", x, y, "sleep", f"{VISIT:.3f}", "mousemove", *NOTEPAD,
                    "key", "n", "sleep", f"{max(interval - VISIT, 0):.3f}"]
    xdotool(*command)


def porog_round(screen, interval):
    program = Program(screen)
    try:
        focus_notepad()
        places = [(60 + 80 * i, 300) for i in range(TAPS)]
        # The window takes a while to see the pointer enter it the first time: the first place is
        # made the last one over the surface beforehand.
        xdotool("mousemove", program.left + places[0][0], program.top + places[0][1], "sleep",
                "0.3", "mousemove", *NOTEPAD, "sleep", "0.3")
        taps(interval, [(program.left + x, program.top + y) for x, y in places])
        time.sleep(1.0)
        return sum(program.pixel(x + 20, y + 20) == program.cell for x, y in places)
    finally:
        program.close()


def probe_round(interval):
    probe = subprocess.Popen(["timeout", "--kill-after=10", "60", *EMULATOR, PROBE, "6"],
                             stdin=subprocess.DEVNULL, stdout=subprocess.PIPE,
                             stderr=subprocess.DEVNULL, text=True)
    subprocess.run(["timeout", "60", "xdotool", "search", "--sync", "--onlyvisible", "--name",
                    "^tap_probe$"], capture_output=True)
    focus_notepad()
    taps(interval, [(60 + 80 * i, 300) for i in range(TAPS)])
    output = probe.communicate(timeout=60)[0].split()
    return int(output[1]), int(output[3])


def main():
    screen = xdisplay.Display().screen()
    notepad = start_notepad()
    try:
        for interval in INTERVALS:
            cells = [porog_round(screen, interval) for _ in range(ROUNDS)]
            probe = [probe_round(interval) for _ in range(ROUNDS)]
            print(f"{TAPS} taps {interval * 1000:.0f} ms apart into Notepad: porog.exe placed "
                  f"{', '.join(map(str, cells))} cells; the probe counted "
                  f"{', '.join(str(t) for t, _ in probe)} taps from "
                  f"{', '.join(str(r) for _, r in probe)} raw events")
    finally:
        notepad.terminate()
        notepad.wait()


main()
