#!/usr/bin/env python3
"""Reads the program's screens as a screen reader does, through AT-SPI with pyatspi.

Usage: atspi_screens.py PROGRAM

Starts its own X server, D-Bus session and accessibility bus, starts the program on them,
and reads the accessible tree of the home, Lorentz and momentum screens. It fails on
  - a focusable object without a name,
  - a readout whose text, as the AT-SPI text or value interface gives it, differs from the
    text the screen shows,
  - a classification that does not expose its class.

What the screen shows: every screen opens in a fixed start state whose texts the screen
tests pin down (tests/lorentz, tests/momentum). The readouts checked here are read in that
state and compared with those texts, plus the unit where the layout leaves it to a caption.
A reader that drops, cuts or garbles the text therefore fails, whatever the widget holds.
Screens are opened by clicking where AT-SPI says the menu entry is, and left with the Back
button's AT-SPI action, so the navigation is also what a screen reader user can do.
"""

import os
import signal
import subprocess
import sys
import time

# Generous: every wait polls and ends as soon as its condition holds.
POLL_LIMIT_S = 60.0

# (accessible name, text exposed in the start state)
HOME_ENTRIES = [
    ("   Lorentztranformations in the Minkowski spacetime", "Available"),
    ("   Relativistic Momentum and Energy - Energy versus Mass: E = mc²", "Available"),
    ("   Classic and Relativistic Dopplereffects", "Not yet available"),
]
LORENTZ_READOUTS = [
    ("Class of P − O", None),
    ("Class of Q − O", None),
    ("Class of P − Q", None),
]
CLASSES = {"Space-like", "Time-like", "Light-like"}
MOMENTUM_READOUTS = [
    ("Relativistic momentum", "8.3087E-22 kg*m/s"),
    ("Classic momentum", "2.5944E-22 kg*m/s"),
]
MOMENTUM_MASS_FIELDS = 14


def log(*parts):
    print(*parts, flush=True)


def poll(what, condition):
    deadline = time.monotonic() + POLL_LIMIT_S
    while time.monotonic() < deadline:
        result = condition()
        if result:
            return result
        time.sleep(0.1)
    raise AssertionError("timed out waiting for " + what)


class Session:
    """The processes one run starts, ended in reverse order whatever happens."""

    def __init__(self):
        self.processes = []
        self.dbus_pid = None

    def start(self, args, env=None):
        process = subprocess.Popen(args, env=env, stdout=subprocess.DEVNULL,
                                   stderr=None, start_new_session=True)
        self.processes.append(process)
        return process

    def close(self):
        for process in reversed(self.processes):
            if process.poll() is None:
                try:
                    os.killpg(process.pid, signal.SIGTERM)
                except ProcessLookupError:
                    pass
                try:
                    process.wait(timeout=10)
                except subprocess.TimeoutExpired:
                    os.killpg(process.pid, signal.SIGKILL)
                    process.wait()
        if self.dbus_pid:
            try:
                os.kill(self.dbus_pid, signal.SIGTERM)
            except ProcessLookupError:
                pass


def start_environment(session):
    read_end, write_end = os.pipe()
    session.processes.append(subprocess.Popen(
        ["Xvfb", "-displayfd", str(write_end), "-screen", "0", "1600x1000x24",
         "-nolisten", "tcp"], pass_fds=(write_end,), stdout=subprocess.DEVNULL,
        stderr=subprocess.DEVNULL, start_new_session=True))
    os.close(write_end)
    with os.fdopen(read_end) as reader:
        number = reader.readline().strip()
    if not number:
        raise AssertionError("Xvfb did not report its display")
    os.environ["DISPLAY"] = ":" + number
    launched = subprocess.run(["dbus-launch", "--sh-syntax"], check=True, capture_output=True,
                              text=True).stdout
    for line in launched.splitlines():
        if "=" in line and line.startswith("DBUS_SESSION_BUS"):
            key, value = line.rstrip(";").split("=", 1)
            value = value.strip("'")
            if key == "DBUS_SESSION_BUS_PID":
                session.dbus_pid = int(value)
            else:
                os.environ[key] = value
    session.start(["/usr/libexec/at-spi-bus-launcher", "--launch-immediately"])
    for variable in ("QT_QPA_PLATFORM", "QT_ACCESSIBILITY"):
        os.environ.pop(variable, None)


def walk(node, visit, depth=0):
    visit(node, depth)
    for index in range(node.childCount):
        child = node.getChildAtIndex(index)
        if child is not None:
            walk(child, visit, depth + 1)


def exposed_text(node):
    try:
        text = node.queryText()
        return text.getText(0, text.characterCount)
    except NotImplementedError:
        pass
    try:
        return str(node.queryValue().currentValue)
    except NotImplementedError:
        return None


def showing(node, pyatspi):
    return node.getState().contains(pyatspi.STATE_SHOWING)


def describe(node, depth, pyatspi):
    line = "  " * depth + '%s "%s"' % (node.getRoleName(), node.name or "")
    if node.description:
        line += " desc=%r" % node.description
    text = exposed_text(node)
    if text is not None:
        line += " text=%r" % text
    if node.getState().contains(pyatspi.STATE_FOCUSABLE):
        line += " focusable"
    return line


class Reader:
    def __init__(self, pyatspi, app):
        self.pyatspi = pyatspi
        self.app = app
        self.faults = []

    def showing_nodes(self):
        found = []

        def visit(node, depth):
            if showing(node, self.pyatspi) or depth == 0:
                found.append((node, depth))

        walk(self.app, visit)
        return found

    def named(self, name):
        return [node for node, _ in self.showing_nodes() if node.name == name]

    def check_screen(self, screen):
        nodes = self.showing_nodes()
        log("== accessible tree, %s screen ==" % screen)
        for node, depth in nodes:
            log(describe(node, depth, self.pyatspi))
            state = node.getState()
            if state.contains(self.pyatspi.STATE_FOCUSABLE) and not (node.name or "").strip():
                self.faults.append("%s screen: a focusable %s has no name"
                                   % (screen, node.getRoleName()))

    def expect_text(self, screen, name, expected):
        nodes = self.named(name)
        if not nodes:
            self.faults.append("%s screen: no showing object named %r" % (screen, name))
            return None
        text = exposed_text(nodes[0])
        if expected is not None and text != expected:
            self.faults.append("%s screen: %r exposes %r, the screen shows %r"
                               % (screen, name, text, expected))
        return text


def main():
    program = os.path.abspath(sys.argv[1])
    session = Session()
    try:
        start_environment(session)
        import pyatspi  # reads the accessibility bus of the session started above

        env = dict(os.environ, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1")
        process = session.start([program], env=env)

        def find_app():
            if process.poll() is not None:
                raise AssertionError("the program ended with %s" % process.returncode)
            for app in pyatspi.Registry.getDesktop(0):
                if app is not None and app.get_process_id() == process.pid:
                    return app
            return None

        app = poll("the program on the accessibility bus", find_app)
        reader = Reader(pyatspi, app)
        poll("the home menu", lambda: reader.named("Simulations"))
        reader.check_screen("home")
        for name, description in HOME_ENTRIES:
            entries = reader.named(name)
            if not entries or entries[0].description != description:
                reader.faults.append("home screen: menu entry %r is described as %r, not %r"
                                     % (name, entries[0].description if entries else None,
                                        description))

        def open_entry(name, landmark):
            entry = poll("menu entry " + name.strip(), lambda: reader.named(name))[0]
            box = entry.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
            subprocess.run(["xdotool", "mousemove", str(box.x + box.width // 2),
                            str(box.y + box.height // 2), "click", "1"], check=True)
            poll("the screen with " + landmark, lambda: reader.named(landmark))

        def go_home():
            back = [node for node in reader.named("Back to mainscreen") if node.queryAction().nActions]
            if not back:
                raise AssertionError("no Back button with an action")
            action = back[0].queryAction()
            action.doAction(next(i for i in range(action.nActions)
                                 if action.getName(i) in ("press", "Press", "click")))
            poll("the home menu again", lambda: reader.named("Simulations"))

        open_entry(HOME_ENTRIES[0][0], "Class of P − O")
        reader.check_screen("Lorentz")
        for name, expected in LORENTZ_READOUTS:
            text = reader.expect_text("Lorentz", name, expected)
            if text not in CLASSES:
                reader.faults.append("Lorentz screen: %r exposes %r, not its class"
                                     % (name, text))
        go_home()

        open_entry(HOME_ENTRIES[1][0], "Relativistic momentum")
        reader.check_screen("momentum")
        for name, expected in MOMENTUM_READOUTS:
            reader.expect_text("momentum", name, expected)
        masses = [node for node, _ in reader.showing_nodes()
                  if (node.name or "").startswith("Mass of the ")]
        if len(masses) != MOMENTUM_MASS_FIELDS:
            reader.faults.append("momentum screen: %d mass fields, not %d"
                                 % (len(masses), MOMENTUM_MASS_FIELDS))
        for node in masses:
            text = exposed_text(node) or ""
            unit = node.name.rsplit(" in ", 1)[-1]
            if not text.endswith(" " + unit) or len(text) <= len(unit) + 1:
                reader.faults.append("momentum screen: %r exposes %r" % (node.name, text))
        go_home()

        for fault in reader.faults:
            log("FAIL: " + fault)
        return 1 if reader.faults else 0
    finally:
        session.close()


if __name__ == "__main__":
    sys.exit(main())
