#!/usr/bin/env python3
"""The program's window under a real window manager, on the screens schools have.

Usage: window_manager.py PROGRAM WINDOW_TEST

For each screen (1024 x 768, 1366 x 768 and 1920 x 1080) it starts an X server of its own
with openbox managing it, and for the program as started without --zoom and with
--zoom 150:
  - starts the real program and waits until openbox has framed its window; the window in
    its frame must lie inside the screen, at the size of the zoom in force. The program
    says on standard error, in exactly one line, that --zoom 150 does not fit these screens
    and which zoom it uses instead, and says nothing of the zoom when started without it.
    Then, with real clicks, it opens each of the four simulations from the home menu; on
    each, a right click on the screen's figure must open the figure's menu as a window of
    its own, and the window must still lie inside the screen. On the Lorentz screen,
    "Save Image..." chosen from that menu with the keyboard must open the save dialog as
    a window of its own inside the screen.
  - runs WINDOW_TEST (tests/app/tst_windowfit.cpp) with the same --zoom on the same
    server: the window inside the screen again, every named control and readout inside
    the window on the home screen, the information panel and the four simulations, none
    cut and no two overlapping, and the save dialog a window of its own on the screen
    whose pixels are not one colour.
On the largest screen the window test runs at --zoom 80 as well, so that the save dialog is
seen at 80 % and at 100 %.

The screens are this test's own, in the X server's pixels: a scale factor in the
environment (QT_SCALE_FACTOR) would make them smaller to the program, so it is not passed
on. Every process started is ended, whatever happens.
"""

import os
import re
import signal
import subprocess
import sys
import time

POLL_LIMIT_S = 60.0
SCREENS = [(1024, 768), (1366, 768), (1920, 1080)]
DESIGN = (1280, 800)
MINIMUM_PERCENT = 50
# What the program leaves round its window for a frame (app/Zoom.h).
BORDER_ALLOWANCE = 8
TITLE_BAR_ALLOWANCE = 30
WINDOW_NAME = "Veltrano - Special Relativity"
# In the design's units: the middle of each simulation's entry in the home menu, and a
# point on the screen's figure (the diagram, the chart or the wave picture).
SIMULATIONS = [
    ("Lorentz", (490, 141), (880, 420)),
    ("momentum", (490, 160), (880, 400)),
    ("Doppler", (490, 179), (840, 520)),
    ("rotations", (490, 198), (640, 560)),
    ("worldlines", (490, 217), (800, 400)),
]
BACK = (23, 25)


def log(*parts):
    print(*parts, flush=True)


def poll(what, condition, limit=POLL_LIMIT_S):
    deadline = time.monotonic() + limit
    while time.monotonic() < deadline:
        result = condition()
        if result:
            return result
        time.sleep(0.05)
    raise AssertionError("timed out waiting for " + what)


def fitting_percent(screen, ceiling):
    """The zoom the program chooses (app/Zoom.cpp), for the test to expect."""
    width, height = screen
    by_width = 100 * max(0, width - BORDER_ALLOWANCE) // DESIGN[0]
    by_height = 100 * max(0, height - TITLE_BAR_ALLOWANCE) // DESIGN[1]
    return max(MINIMUM_PERCENT, min(by_width, by_height, max(ceiling, MINIMUM_PERCENT)))


class Display:
    """An X server of one size with openbox managing it."""

    def __init__(self, size):
        self.size = size
        self.processes = []
        read_end, write_end = os.pipe()
        self.start(["Xvfb", "-displayfd", str(write_end), "-screen", "0",
                    "%dx%dx24" % size, "-nolisten", "tcp", "-noreset"],
                   pass_fds=(write_end,))
        os.close(write_end)
        with os.fdopen(read_end) as reader:
            number = reader.readline().strip()
        if not number:
            raise AssertionError("Xvfb did not report its display")
        self.env = dict(os.environ, DISPLAY=":" + number)
        for variable in ("QT_QPA_PLATFORM", "QT_SCALE_FACTOR"):
            self.env.pop(variable, None)
        self.start(["openbox"])
        poll("openbox", lambda: "window id" in self.run(
            ["xprop", "-root", "_NET_SUPPORTING_WM_CHECK"]))

    def start(self, args, **options):
        options.setdefault("stdout", subprocess.DEVNULL)
        options.setdefault("stderr", subprocess.DEVNULL)
        process = subprocess.Popen(args, env=getattr(self, "env", None),
                                   start_new_session=True, **options)
        self.processes.append(process)
        return process

    def run(self, args):
        return subprocess.run(args, env=self.env, capture_output=True, text=True).stdout

    def xdotool(self, *args):
        return self.run(["xdotool"] + [str(arg) for arg in args])

    def close(self):
        for process in reversed(self.processes):
            end(process)


def end(process):
    if process.poll() is not None:
        return
    try:
        os.killpg(process.pid, signal.SIGTERM)
    except ProcessLookupError:
        return
    try:
        process.wait(timeout=POLL_LIMIT_S)
    except subprocess.TimeoutExpired:
        os.killpg(process.pid, signal.SIGKILL)
        process.wait()


def framed_window(display, window):
    """The window's client and frame rectangles (x, y, width, height), once framed."""
    info = display.run(["xwininfo", "-id", window])
    if "IsViewable" not in info:
        return None
    extents = re.search(r"= (\d+), (\d+), (\d+), (\d+)",
                        display.run(["xprop", "-id", window, "_NET_FRAME_EXTENTS"]))
    if not extents:
        return None
    left, right, top, bottom = (int(value) for value in extents.groups())

    def number(label):
        return int(re.search(label + r":\s+(-?\d+)", info).group(1))

    client = (number("Absolute upper-left X"), number("Absolute upper-left Y"),
              number("Width"), number("Height"))
    frame = (client[0] - left, client[1] - top, client[2] + left + right,
             client[3] + top + bottom)
    return client, frame


def inside(frame, size):
    x, y, width, height = frame
    return x >= 0 and y >= 0 and x + width <= size[0] and y + height <= size[1]


def visible_windows(display, pid):
    return set(display.xdotool("search", "--all", "--onlyvisible", "--pid", pid,
                               "--name", ".*").split())


def program_window(display, process, name):
    """The program's shown window of this name, if there is one yet."""
    if process.poll() is not None:
        raise AssertionError("the program ended with %s" % process.returncode)
    found = display.xdotool("search", "--all", "--onlyvisible", "--pid", process.pid,
                            "--name", "^%s$" % name).split()
    return found[0] if found else None


class Run:
    def __init__(self):
        self.faults = []

    def fault(self, where, what):
        log("FAIL (%s): %s" % (where, what))
        self.faults.append("%s: %s" % (where, what))

    def program(self, display, program, zoom):
        where = "%dx%d, %s" % (display.size + ("--zoom %d" % zoom if zoom else "no --zoom",))
        args = [program] + (["--zoom", str(zoom)] if zoom else [])
        errors = os.path.join(os.environ.get("TMPDIR", "/tmp"),
                              "window_manager_%d.err" % os.getpid())
        with open(errors, "w") as sink:
            process = display.start(args, stderr=sink)
        try:
            try:
                window = poll("the program's window",
                              lambda: program_window(display, process, WINDOW_NAME))
            except AssertionError:
                # What the program did show, and said, tells a slow start from a wrong one.
                shown = display.xdotool("search", "--all", "--pid", process.pid, "--name", ".*")
                for found in shown.split():
                    log("%s: the program has window %s named %r" % (
                        where, found, display.xdotool("getwindowname", found).strip()))
                with open(errors) as read:
                    log("%s: standard error so far: %r" % (where, read.read()))
                raise
            client, frame = poll("openbox to frame the window",
                                 lambda: framed_window(display, window))
            percent = fitting_percent(display.size, zoom or 100)
            log("%s: window %s in frame %s, zoom %d %%" % (where, client, frame, percent))
            if not inside(frame, display.size):
                self.fault(where, "the frame %s is not inside the screen" % (frame,))
            for axis in (0, 1):
                if abs(client[2 + axis] - DESIGN[axis] * percent / 100) > 2:
                    self.fault(where, "a window of %dx%d at %d %%" % (client[2], client[3],
                                                                      percent))
                    break
            self.navigate(display, process, window, client, where)
        finally:
            end(process)
        with open(errors) as read:
            lines = [line for line in read.read().splitlines() if "zoom" in line]
        os.unlink(errors)
        lowered = zoom and fitting_percent(display.size, zoom) < zoom
        expected = ["veltrano: --zoom %d does not fit this screen; zooming to %d %% instead."
                    % (zoom, fitting_percent(display.size, zoom))] if lowered else []
        if lines != expected:
            self.fault(where, "standard error said %r, not %r" % (lines, expected))

    def navigate(self, display, process, window, client, where):
        scale = client[2] / DESIGN[0]

        def click(point, button=1):
            display.xdotool("mousemove", "--window", window, round(point[0] * scale),
                            round(point[1] * scale))
            display.xdotool("click", button)

        for name, entry, figure in SIMULATIONS:
            click(entry)
            # The screen is open once a right click on its figure opens the figure's menu.
            before = visible_windows(display, process.pid)
            def menu_opened():
                click(figure, 3)
                time.sleep(0.3)
                return visible_windows(display, process.pid) - before

            try:
                poll("the %s screen's figure menu" % name, menu_opened, limit=20)
            except AssertionError as failure:
                self.fault(where, str(failure))
                return
            if name == "Lorentz":
                # "Save Image..." is the second entry of the menu.
                display.xdotool("key", "Down", "Down", "Return")
                dialog = poll("the save dialog",
                              lambda: program_window(display, process, "Save Image"))
                placed = poll("openbox to frame the save dialog",
                              lambda: framed_window(display, dialog))
                log("%s: save dialog %s in frame %s" % (where, placed[0], placed[1]))
                if not inside(placed[1], display.size):
                    self.fault(where, "the save dialog's frame %s is not inside the screen"
                               % (placed[1],))
                display.xdotool("key", "Escape")
                poll("the save dialog to close", lambda: dialog not in visible_windows(
                    display, process.pid))
            else:
                display.xdotool("key", "Escape")
            placed = framed_window(display, window)
            if not placed or not inside(placed[1], display.size) or placed[0] != client:
                self.fault(where, "on the %s screen the window is %s, not %s"
                           % (name, placed, client))
            click(BACK)

    def window_test(self, display, window_test, zoom):
        where = "%dx%d, %s" % (display.size + ("--zoom %d" % zoom if zoom else "no --zoom",))
        args = [window_test] + (["--zoom", str(zoom)] if zoom else [])
        process = display.start(args, stdout=None, stderr=None)
        try:
            status = process.wait(timeout=600)
        except subprocess.TimeoutExpired:
            end(process)
            status = "a time-out"
        if status != 0:
            self.fault(where, "the window test ended with %s" % status)


def main():
    program, window_test = (os.path.abspath(path) for path in sys.argv[1:3])
    run = Run()
    for size in SCREENS:
        display = Display(size)
        try:
            for zoom in (None, 150):
                run.program(display, program, zoom)
                run.window_test(display, window_test, zoom)
            if size == SCREENS[-1]:
                run.window_test(display, window_test, 80)
        finally:
            display.close()
    for fault in run.faults:
        log("FAIL: " + fault)
    return 1 if run.faults else 0


if __name__ == "__main__":
    sys.exit(main())
