#!/usr/bin/python3
"""porog.exe under Wine ticks when raw keyboard input says a key moved, and not in between: the
idle program's wake-ups are counted from /proc (voluntary and involuntary context switches of
every thread of its Wine process). With the registration made to fail (POROG_RAW_INPUT_FAIL=1)
the every-millisecond poll comes back, and says so once on standard error.

Usage: raw_input_wine_test.py PROGRAM.exe EMULATOR...   (as program_wine_test.py beside it)
"""

import os
import subprocess
import sys
import time
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from program_wine_test import EMULATOR, Program, wait_for, xdotool  # noqa: E402
from Xlib import display as xdisplay  # noqa: E402

FALLBACK = "the keys are polled every millisecond"
IDLE_SECONDS = 4.0
MOST_IDLE_WAKEUPS = 10  # a second


def wine_process(program):
    """The Wine process of porog.exe: the child of the time limit it runs under."""
    children = subprocess.run(["pgrep", "-P", str(program.process.pid)], capture_output=True,
                              text=True).stdout.split()
    assert len(children) == 1, children
    return int(children[0])


def switches(pid):
    """Context switches so far, by thread."""
    counts = {}
    for tid in os.listdir(f"/proc/{pid}/task"):
        try:
            with open(f"/proc/{pid}/task/{tid}/status") as status:
                fields = dict(line.split(":", 1) for line in status)
        except FileNotFoundError:
            continue  # the thread ended meanwhile
        counts[tid] = (int(fields["voluntary_ctxt_switches"]) +
                       int(fields["nonvoluntary_ctxt_switches"]))
    return counts


def wakeups_per_second(pid, seconds=IDLE_SECONDS):
    before = switches(pid)
    time.sleep(seconds)
    after = switches(pid)
    return sum(count - before.get(tid, 0) for tid, count in after.items()) / seconds


def idle_wakeups_per_second(program):
    """With the pointer off the window: while it is over one, Wine asks the X server where it is
    every 400 ms for any window that tracks the mouse's leaving, as Qt's do (some 45 wake-ups a
    second, a bare Qt window's as much as the program's)."""
    xdotool("mousemove", 1270, 1015)
    time.sleep(1.0)
    return wakeups_per_second(wine_process(program))


class RawInputTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.display = xdisplay.Display()

    @classmethod
    def tearDownClass(cls):
        cls.display.close()

    def start(self, fail_registration=False):
        os.environ.pop("POROG_RAW_INPUT_FAIL", None)
        if fail_registration:
            os.environ["POROG_RAW_INPUT_FAIL"] = "1"
        try:
            program = Program(self.display.screen())
        finally:
            os.environ.pop("POROG_RAW_INPUT_FAIL", None)
        self.addCleanup(program.close)
        return program

    def test_keys_work_and_the_idle_program_does_not_wake(self):
        p = self.start()
        # A pause after each move: how soon N follows a move is the window test's matter, not this.
        xdotool("mousemove", p.left + 200, p.top + 400, "sleep", "0.2", "key", "n",
                "mousemove", p.left + 600, p.top + 400, "sleep", "0.2", "key", "n", "key", "l")
        self.assertTrue(p.cell_at(200, 400))
        self.assertTrue(p.cell_at(600, 400))
        self.assertTrue(wait_for(lambda: p.pixel(412, 412) == (255, 255, 128)))
        # Held, N places one cell only, however long the system repeats its raw events.
        xdotool("mousemove", p.left + 200, p.top + 200, "keydown", "n")
        self.assertTrue(p.cell_at(200, 200))
        xdotool("mousemove", p.left + 600, p.top + 200, "sleep", "0.5", "keyup", "n")
        time.sleep(0.3)
        self.assertEqual(p.pixel(620, 220), p.surface)
        rate = idle_wakeups_per_second(p)
        print(f"idle porog.exe: {rate:.1f} wake-ups a second", file=sys.stderr)
        self.assertLessEqual(rate, MOST_IDLE_WAKEUPS)
        self.assertNotIn(FALLBACK, p.messages())

    def test_the_program_does_not_wake_before_its_first_key_either(self):
        p = self.start()
        rate = idle_wakeups_per_second(p)
        print(f"porog.exe before its first key: {rate:.1f} wake-ups a second", file=sys.stderr)
        self.assertLessEqual(rate, MOST_IDLE_WAKEUPS)

    def test_n_typed_into_notepad_over_the_surface_goes_by_the_last_place_over_it(self):
        p = self.start()
        xdotool("mousemove", p.left + 110, p.top + 500, "sleep", "0.3")
        notepad = subprocess.Popen(["timeout", "--kill-after=10", "120", *EMULATOR, "notepad"],
                                   stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                                   stderr=subprocess.DEVNULL)
        self.addCleanup(notepad.wait)
        self.addCleanup(notepad.terminate)
        found = subprocess.run(["timeout", "60", "xdotool", "search", "--sync", "--onlyvisible",
                                "--class", "notepad"], capture_output=True, text=True)
        windows = found.stdout.split()
        self.assertTrue(windows, "Notepad never appeared")
        window = windows[-1]
        # Over the surface from (500, 400) to (800, 600), with the keyboard focus.
        xdotool("windowsize", window, 300, 200, "windowmove", window, p.left + 500, p.top + 400)
        self.assertTrue(wait_for(lambda: p.pixel(650, 500) != p.surface), "Notepad is not there")
        p.click(650, 500, 1)
        xdotool("mousemove", p.left + 550, p.top + 450, "sleep", "0.3", "key", "n")
        self.assertTrue(p.cell_at(110, 500))
        notepad.terminate()
        notepad.wait(timeout=30)
        self.assertTrue(wait_for(lambda: p.pixel(570, 470) == p.surface))

    def test_a_failed_registration_brings_back_the_poll(self):
        p = self.start(fail_registration=True)
        self.assertTrue(wait_for(lambda: FALLBACK in p.messages()), p.messages())
        rate = idle_wakeups_per_second(p)
        print(f"porog.exe polling: {rate:.1f} wake-ups a second", file=sys.stderr)
        self.assertGreater(rate, 200)
        p.click(900, 780, 1)  # a Wine window holds the focus again
        xdotool("mousemove", p.left + 300, p.top + 500, "key", "n")
        self.assertTrue(p.cell_at(300, 500))
        self.assertEqual(p.messages().count(FALLBACK), 1, p.messages())


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1], verbosity=2)
