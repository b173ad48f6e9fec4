#!/usr/bin/env python3
"""Start-up and resident memory of programs that open a window "Form1", side by side.

Each run starts every program in turn (interleaved, so a slow moment of the machine falls on all
of them alike) on one private Xvfb and times it from its start to its first frame: the first
moment the server's screen shows a pixel of the window's own at a point given per program (a
button's face, say), read from the server every 0.2 ms. Three seconds after its start the
program's resident memory (VmRSS) is read, and it is ended. Prints each program's median and
range and, last, each median against the first program's.

    bench/startup_memory.py [--runs N] NAME=PATH[@X,Y] ...

X,Y is the point whose change from the screen's empty colour marks the first frame (default
130,12: the face of the first button). With --instructions, each program runs once under
callgrind instead, and the instructions it ran up to the end of its first flush of a frame to the
server (QBackingStore::flush) are printed.
"""
import argparse, ctypes, ctypes.util, os, statistics, subprocess, sys, tempfile, time

xlib = ctypes.CDLL(ctypes.util.find_library("X11"))
xlib.XOpenDisplay.restype = ctypes.c_void_p
xlib.XOpenDisplay.argtypes = [ctypes.c_char_p]
xlib.XDefaultRootWindow.restype = ctypes.c_ulong
xlib.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
xlib.XGetImage.restype = ctypes.c_void_p
xlib.XGetImage.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_int,
                           ctypes.c_uint, ctypes.c_uint, ctypes.c_ulong, ctypes.c_int]
xlib.XGetPixel.restype = ctypes.c_ulong
xlib.XGetPixel.argtypes = [ctypes.c_void_p, ctypes.c_int, ctypes.c_int]
xlib.XDestroyImage.argtypes = [ctypes.c_void_p]
xlib.XCloseDisplay.argtypes = [ctypes.c_void_p]
ALL_PLANES, Z_PIXMAP = ~0 & 0xFFFFFFFF, 2


class Screen:
    """A private Xvfb with no window manager: a window lands at the top-left corner."""

    def __init__(self):
        read, write = os.pipe()
        self.server = subprocess.Popen(
            ["Xvfb", "-displayfd", str(write), "-screen", "0", "1280x1024x24", "-nolisten",
             "tcp", "-noreset"], pass_fds=(write,), stderr=subprocess.DEVNULL)
        os.close(write)
        number = b""
        while not number.endswith(b"\n"):
            chunk = os.read(read, 16)
            if not chunk:
                raise SystemExit("Xvfb did not start")
            number += chunk
        os.close(read)
        self.name = ":" + number.decode().strip()
        self.display = xlib.XOpenDisplay(self.name.encode())
        self.root = xlib.XDefaultRootWindow(self.display)

    def pixel(self, x, y):
        image = xlib.XGetImage(self.display, self.root, x, y, 1, 1, ALL_PLANES, Z_PIXMAP)
        value = xlib.XGetPixel(image, 0, 0) & 0xFFFFFF
        xlib.XDestroyImage(image)
        return value

    def close(self):
        xlib.XCloseDisplay(self.display)
        self.server.terminate()
        self.server.wait(timeout=10)


def environment(screen):
    env = dict(os.environ, DISPLAY=screen.name, QT_QPA_PLATFORM="xcb", LC_ALL="C")
    env.pop("WAYLAND_DISPLAY", None)
    return env


def wait_first_frame(screen, point, process, timeout=60):
    """Seconds from now until the pixel at point leaves the empty screen's colour."""
    empty = screen.pixel(*point)
    start = time.monotonic()
    while time.monotonic() - start < timeout:
        if screen.pixel(*point) != empty:
            return time.monotonic() - start
        if process.poll() is not None:
            raise SystemExit(f"{process.args[-1]} ended before its first frame")
        time.sleep(0.0002)
    raise SystemExit(f"{process.args[-1]} showed no frame within {timeout} s")


def resident_mib(pid):
    for line in open(f"/proc/{pid}/status"):
        if line.startswith("VmRSS:"):
            return int(line.split()[1]) / 1024
    return float("nan")


def end(process):
    process.terminate()
    try:
        process.wait(timeout=10)
    except subprocess.TimeoutExpired:
        process.kill()
        process.wait()


def measure(screen, programs, runs):
    figures = {name: ([], []) for name, _, _ in programs}
    env = environment(screen)
    for _ in range(runs):
        for name, path, point in programs:
            started = time.monotonic()
            process = subprocess.Popen([path], env=env, stdout=subprocess.DEVNULL,
                                       stderr=subprocess.DEVNULL)
            # The clock starts before the spawn; what Popen itself takes is the same for all.
            wait_first_frame(screen, point, process)
            first_frame = time.monotonic() - started
            time.sleep(max(0.0, 3.0 - (time.monotonic() - started)))
            figures[name][0].append(first_frame * 1000)
            figures[name][1].append(resident_mib(process.pid))
            end(process)
            time.sleep(0.3)
    first = programs[0][0]
    base_start = statistics.median(figures[first][0])
    base_memory = statistics.median(figures[first][1])
    print(f"{'program':<16} {'first frame ms':>32} {'resident MiB':>28}")
    for name, _, _ in programs:
        start, memory = figures[name]
        print(f"{name:<16} median {statistics.median(start):7.1f} ({min(start):6.1f} to "
              f"{max(start):6.1f}) x{statistics.median(start) / base_start:4.2f}   "
              f"median {statistics.median(memory):6.2f} ({min(memory):5.2f} to {max(memory):5.2f}) "
              f"x{statistics.median(memory) / base_memory:5.3f}")


def instructions(screen, programs):
    env = environment(screen)
    for name, path, point in programs:
        with tempfile.TemporaryDirectory() as directory:
            out = os.path.join(directory, "callgrind.out")
            process = subprocess.Popen(
                ["valgrind", "--tool=callgrind", f"--callgrind-out-file={out}.%p",
                 "--dump-instr=no", "--dump-after=QBackingStore::flush*", path], env=env,
                stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
            wait_first_frame(screen, point, process, timeout=300)
            time.sleep(1)
            end(process)
            total = 0
            # Callgrind writes what was run so far after each flush of a frame to the server: the
            # first part is the start-up to the first frame.
            dump = f"{out}.{process.pid}.1"
            for line in open(dump if os.path.exists(dump) else os.devnull):
                if line.startswith(("summary:", "totals:")):
                    total = max(total, int(line.split()[1]))
            print(f"{name:<16} {total / 1e6:8.1f} M instructions to the first frame")


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--runs", type=int, default=15)
    parser.add_argument("--instructions", action="store_true")
    parser.add_argument("programs", nargs="+", metavar="NAME=PATH[@X,Y]")
    arguments = parser.parse_args()
    programs = []
    for given in arguments.programs:
        name, _, rest = given.partition("=")
        path, _, at = rest.partition("@")
        point = tuple(int(v) for v in at.split(",")) if at else (130, 12)
        if not os.access(path, os.X_OK):
            raise SystemExit(f"no program at {path}")
        programs.append((name, path, point))
    screen = Screen()
    try:
        if arguments.instructions:
            instructions(screen, programs)
        else:
            measure(screen, programs, arguments.runs)
    finally:
        screen.close()


if __name__ == "__main__":
    sys.exit(main())
