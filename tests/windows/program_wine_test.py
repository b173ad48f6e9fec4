#!/usr/bin/python3
"""porog.exe under Wine, on the X server that scripts/windows-check.sh started, driven from outside
with xdotool as a user would; what it shows is read off the screen.

Usage: program_wine_test.py PROGRAM.exe EMULATOR...   (EMULATOR: the command that runs it)
"""

import os
import subprocess
import sys
import tempfile
import time
import unittest

from Xlib import X
from Xlib import display as xdisplay

PROGRAM = sys.argv[1]
EMULATOR = sys.argv[2:]

LINK_BOX = (255, 255, 128)
LINE = (0, 0, 0)
GREEN = (0, 255, 0)
BLUE = (0, 0, 255)
YELLOW = (255, 255, 0)


def xdotool(*args):
    subprocess.run(["xdotool", *map(str, args)], check=True, timeout=30)


def wait_for(condition, seconds=5.0):
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        if condition():
            return True
        time.sleep(0.02)
    return condition()


class Program:
    """One run of the program, with Form1's client area found on the screen."""

    def __init__(self, screen):
        self.screen = screen
        self.log = tempfile.TemporaryFile()
        # Wine hides QT_* from Windows programs and passes WINEQT_* on as QT_*: Qt's messages go to
        # stderr rather than to the debugger a windowed program would otherwise write to.
        env = dict(os.environ, WINEQT_FORCE_STDERR_LOGGING="1")
        started = time.monotonic()
        self.process = subprocess.Popen(
            ["timeout", "--kill-after=10", "300", *EMULATOR, PROGRAM],
            env=env, stdin=subprocess.DEVNULL, stdout=self.log, stderr=self.log)
        # xdotool's search gives up at once on an X error, such as a window of an earlier run
        # (or one of Wine's own) going away while it walks the tree: it is asked again then.
        deadline = time.monotonic() + 60
        windows = []
        while not windows and time.monotonic() < deadline:
            left = max(1, int(deadline - time.monotonic()))
            found = subprocess.run(
                ["timeout", str(left), "xdotool", "search", "--sync", "--onlyvisible", "--name",
                 "^Form1$"],
                capture_output=True, text=True)
            windows = found.stdout.split()
            if not windows:
                time.sleep(0.2)
        if not windows:
            raise AssertionError("the window Form1 never appeared: " + found.stderr.strip())
        geometry = subprocess.run(["xdotool", "getwindowgeometry", "--shell", windows[0]],
                                  capture_output=True, text=True, check=True).stdout
        values = dict(line.split("=", 1) for line in geometry.split())
        self.left, self.top = int(values["X"]), int(values["Y"])
        # Shown: link box 95 lies on the surface's corner.
        if not wait_for(lambda: self.pixel(8, 8) == LINK_BOX, 30):
            raise AssertionError("Form1 appeared but never showed its boxes")
        self.startup_seconds = time.monotonic() - started
        # The colour of a new cell, from the stack of free cell boxes at (0, 24).
        self.cell = self.pixel(20, 44)
        self.surface = self.pixel(900, 700)
        # A Wine window holds the focus: the keys reach Wine, and through it the key state.
        self.click(900, 780, 1)

    def close(self):
        self.log.close()
        self.process.terminate()
        try:
            self.process.wait(timeout=30)
        except subprocess.TimeoutExpired:
            self.process.kill()
            self.process.wait()

    def messages(self):
        self.log.seek(0)
        return self.log.read().decode(errors="replace")

    def pixel(self, x, y):
        data = self.screen.root.get_image(self.left + x, self.top + y, 1, 1, X.ZPixmap,
                                          0xFFFFFFFF).data
        return (data[2], data[1], data[0])

    def move(self, x, y):
        xdotool("mousemove", self.left + x, self.top + y)

    def click(self, x, y, button):
        xdotool("mousemove", self.left + x, self.top + y, "click", button)

    def cell_at(self, x, y):
        """A cell placed with its corner at (x, y) shows its colour well inside, off its text."""
        return wait_for(lambda: self.pixel(x + 20, y + 20) == self.cell)

    def colour_at(self, x, y, colour):
        return wait_for(lambda: self.pixel(x + 20, y + 20) == colour)

    def type_into(self, x, y, text):
        self.click(x, y, 1)
        xdotool("key", "ctrl+a")
        xdotool("type", "--delay", "30", text)


class ProgramTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.display = xdisplay.Display()

    @classmethod
    def tearDownClass(cls):
        cls.display.close()

    def setUp(self):
        self.program = Program(self.display.screen())
        self.addCleanup(self.program.close)

    def test_start_shows_form1(self):
        print(f"Form1 shown {self.program.startup_seconds:.2f} s after the start",
              file=sys.stderr)
        self.assertNotEqual(self.program.cell, self.program.surface)
        self.assertIsNone(self.program.process.poll(), self.program.messages())

    def test_right_presses_place_and_left_presses_link(self):
        p = self.program
        p.click(200, 600, 3)
        p.click(500, 600, 3)
        self.assertTrue(p.cell_at(200, 600))
        self.assertTrue(p.cell_at(500, 600))
        p.click(212, 612, 1)
        p.click(512, 612, 1)
        self.assertTrue(wait_for(lambda: p.pixel(362, 612) == LINK_BOX))
        self.assertEqual(p.pixel(300, 612), LINE)

    # Cell 0 with activation 2 fires along a link of weight 3 into cell 1 with threshold 4: 6 is
    # enough to fire it in the next step, where the link's first weight 1 would not be.
    def test_weight_prompt_and_steps(self):
        p = self.program
        p.click(200, 300, 3)
        p.click(500, 300, 3)
        self.assertTrue(p.cell_at(500, 300))
        p.click(212, 312, 1)
        p.click(512, 312, 1)
        self.assertTrue(wait_for(lambda: p.pixel(362, 312) == LINK_BOX))
        p.click(362, 312, 3)
        found = subprocess.run(["timeout", "20", "xdotool", "search", "--sync", "--onlyvisible",
                                "--name", "^Вес связи$"], capture_output=True, text=True)
        self.assertTrue(found.stdout.split(), "the weight prompt never appeared")
        time.sleep(0.3)
        xdotool("type", "--delay", "30", "3")
        xdotool("key", "Return")
        self.assertTrue(wait_for(lambda: subprocess.run(
            ["xdotool", "search", "--onlyvisible", "--name", "^Вес связи$"],
            capture_output=True).returncode != 0), "the weight prompt stayed open")
        p.click(212, 312, 3)
        p.type_into(776, 41, "2")  # tNowAct, "Активация:"
        p.click(512, 312, 3)
        p.type_into(776, 17, "4")  # textAct, "Для активации:"
        p.click(184, 20, 1)  # Command1, "Запустить"
        self.assertTrue(p.colour_at(200, 300, YELLOW))
        p.type_into(684, 65, "0")  # toBegin
        p.click(684, 88, 1)  # Command3, "Добавить"
        self.assertTrue(p.colour_at(200, 300, BLUE))
        p.click(260, 20, 1)  # Command2, ">"
        self.assertTrue(p.colour_at(200, 300, GREEN))
        self.assertTrue(p.colour_at(500, 300, YELLOW))
        p.click(260, 20, 1)
        self.assertTrue(p.colour_at(500, 300, GREEN), p.messages())
        self.assertTrue(p.colour_at(200, 300, YELLOW))

    # N and L come from GetAsyncKeyState, through Wine's key state. xdotool moves the pointer and
    # presses the key at once, as a quick hand does.
    def test_n_and_l_through_the_key_state(self):
        p = self.program
        xdotool("mousemove", p.left + 200, p.top + 400, "key", "n",
                "mousemove", p.left + 600, p.top + 400, "key", "n", "key", "l")
        self.assertTrue(p.cell_at(200, 400))
        self.assertTrue(p.cell_at(600, 400))
        self.assertTrue(wait_for(lambda: p.pixel(412, 412) == LINK_BOX))
        self.assertEqual(p.pixel(300, 412), LINE)
        # A key held and let go leaves N working.
        xdotool("keydown", "a", "sleep", "0.3", "keyup", "a",
                "mousemove", p.left + 400, p.top + 600, "key", "n")
        self.assertTrue(p.cell_at(400, 600))
        # Held, N places one cell only.
        xdotool("mousemove", p.left + 200, p.top + 200, "keydown", "n")
        self.assertTrue(p.cell_at(200, 200))
        xdotool("mousemove", p.left + 600, p.top + 200, "sleep", "0.3", "keyup", "n")
        time.sleep(0.2)
        self.assertEqual(p.pixel(620, 220), p.surface)


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1], verbosity=2)
