#!/usr/bin/env python3
"""Reads the program's screens as a screen reader does, through AT-SPI with pyatspi.

Usage: atspi_screens.py PROGRAM

Starts its own X server, D-Bus session and accessibility bus, starts the program on them
(and ends and reaps all of them, failing if any process it started is left behind),
and reads the accessible tree of the home, Lorentz, momentum, Doppler, hyperbolic
rotations and worldlines screens. It fails on
  - a focusable object without a name,
  - a readout whose text, as the AT-SPI text or value interface gives it, differs from the
    text the screen shows,
  - a classification that does not expose its class.

What is compared: every screen opens in a fixed start state whose texts the screen tests
pin down, and the exposed texts are compared with those pins, character for character.
  - Lorentz screen: all twenty readouts and classes that tests/lorentz/tst_lorentzscreen.cpp
    pins in startState (velocity, γ, β, the coordinates of P and Q in S and S′, the three
    intervals in S and S′ and their three classes); each class must also be one of
    Space-like, Time-like, Light-like.
  - Momentum screen (the electron at 0.95 c): the relativistic and classic momentum that
    tests/momentum/tst_momentumscreen.cpp pins, followed by the unit "kg*m/s" that the
    layout leaves to the caption; each of the fourteen mass fields must expose a number
    followed by the unit its name gives.
  - Doppler screen (550 nm, 0.50 c, head-on): all fourteen readouts that
    tests/doppler/tst_dopplerscreen.cpp pins in startState, and the chart, the wave picture
    and both colour swatches by name.
  - Hyperbolic rotations screen: the rapidity, composition and event readouts that
    tests/rotations/tst_rotationsscreen.cpp pins for the start, and the diagram's
    description in words, which must name E's coordinates as the readouts show them.
  - Worldlines screen: the time and velocity fields, every cell of the object table at
    the start, and the diagram's description in words, which must carry Clock B's row.
  - Home screen: the description of each menu entry says whether it opens.
  - The theory's reader, opened with the home panel's "Englisch" button through its AT-SPI
    action: its text exposes the summary chapter's title and first section heading as the
    chapter's source writes them.
A reader that drops, cuts or garbles a pinned text therefore fails, whatever the widget holds.
Screens are opened by clicking where AT-SPI says the menu entry is, and left with the Back
button's AT-SPI action, so the navigation is also what a screen reader user can do.
"""

import ctypes
import os
import re
import signal
import subprocess
import sys
import time

# Generous: every wait polls and ends as soon as its condition holds.
POLL_LIMIT_S = 60.0
PR_SET_CHILD_SUBREAPER = 36
# Big enough for the program's window at twice the usual scale.
SCREEN = "3840x2400x24"

# (accessible name, text exposed in the start state)
HOME_ENTRIES = [
    ("   Lorentztranformations in the Minkowski spacetime", "Available"),
    ("   Relativistic Momentum and Energy - Energy versus Mass: E = mc²", "Available"),
    ("   Classic and Relativistic Dopplereffects", "Available"),
    ("   Lorentztranformations and hyperbolic spacetime rotations", "Available"),
    ("   Time dilation, length contraction and the twin paradox", "Available"),
]
ROTATIONS_ENTRY = "   Lorentztranformations and hyperbolic spacetime rotations"
# The start-state texts tests/lorentz/tst_lorentzscreen.cpp pins (startState), by the
# accessible name of the field that shows each.
LORENTZ_READOUTS = [
    ("Velocity of S′", " v = 0.20 c"),
    ("Lorentz factor γ", "γ = 1.02"),
    ("Relative velocity β", "β = v/c =  0.20"),
    ("ct of P in S", "1.00"),
    ("x of P in S", "-2.00"),
    ("ct′ of P in S′", "1.43"),
    ("x′ of P in S′", "-2.25"),
    ("ct of Q in S", "2.00"),
    ("x of Q in S", "-1.00"),
    ("ct′ of Q in S′", "2.25"),
    ("x′ of Q in S′", "-1.43"),
    ("Interval P − O in S", "3.00"),
    ("Interval P − O in S′", "3.00"),
    ("Class of P − O", "Space-like"),
    ("Interval Q − O in S", "-3.00"),
    ("Interval Q − O in S′", "-3.00"),
    ("Class of Q − O", "Time-like"),
    ("Interval P − Q in S", "0.00"),
    ("Interval P − Q in S′", "0.00"),
    ("Class of P − Q", "Light-like"),
]
LORENTZ_CLASSES = ["Class of P − O", "Class of Q − O", "Class of P − Q"]
CLASSES = {"Space-like", "Time-like", "Light-like"}
MOMENTUM_READOUTS = [
    ("Relativistic momentum", "8.3087E-22 kg*m/s"),
    ("Classic momentum", "2.5944E-22 kg*m/s"),
]
MOMENTUM_MASS_FIELDS = 14
# The start-state texts tests/doppler/tst_dopplerscreen.cpp pins (startState).
DOPPLER_READOUTS = [
    ("Source wavelength", "λ₀ = 550.0 nm"),
    ("Source frequency", "f₀ = 545.1 THz"),
    ("Speed", "v = 0.50 c"),
    ("Angle", "θ = 0°"),
    ("Emission angle in the source's frame", "θ′ = 0.0° (source frame)"),
    ("Lorentz factor", "γ = 1.1547"),
    ("Frequency ratio", "f/f₀ = 1.7321"),
    ("Observed wavelength", "λ = 317.5 nm"),
    ("Observed frequency", "f = 944.1 THz"),
    ("Redshift", "z = -0.4226"),
    ("Shift", "blueshift"),
    ("Band", "ultraviolet"),
    ("Classic frequency ratio, source moving through the medium", "2.0000"),
    ("Classic frequency ratio, observer moving through the medium", "1.5000"),
]
# Shown, and named, but without a text of their own.
DOPPLER_PICTURES = ["Frequency ratio at θ = 0°", "Wave picture", "Colour of the source's light",
                    "Colour of the observed light"]
# The start-state texts tests/rotations/tst_rotationsscreen.cpp pins (workedExamples, the
# start rows), by the accessible name of the field that shows each.
ROTATIONS_READOUTS = [
    ("Rapidity φ₁ of S′", "φ₁ = 0.50"),
    ("Velocity β₁ of S′", "β₁ = tanh φ₁ = 0.4621"),
    ("Lorentz factor γ", "γ = cosh φ₁ = 1.1276"),
    ("βγ of S′", "βγ = sinh φ₁ = 0.5211"),
    ("Doppler factor k", "k = e^φ₁ = 1.6487"),
    ("Area of the shaded hyperbolic sector", "area = φ₁/2 = 0.2500"),
    ("Velocity of S″ relative to S", "β₁ ⊕ β₂ = 0.462117"),
    ("ct of E in S", "1.50"),
    ("x of E in S", "0.50"),
    ("ct′ of E in S′", "1.43"),
    ("x′ of E in S′", "-0.22"),
    ("Interval of E from O", "-2.00"),
]
ROTATIONS_DIAGRAM = "Minkowski diagram with invariant hyperbolae"
WORLDLINES_ENTRY = "   Time dilation, length contraction and the twin paradox"
# The screen opens on time dilation in S at t = 0: both clocks read zero at x = 0, Clock B
# moving at 0.60 c (γ 1.25), as tests/worldlines/tst_worldlinesscreen.cpp reaches it.
WORLDLINES_READOUTS = [
    ("Time now", "t = 0.00 y"),
    ("β of Clock B value", "0.60"),
]
WORLDLINES_TABLE = "Objects at now"
WORLDLINES_CELLS = ["Clock A", "Clock B", "0.60", "1.25", "0.00", "—"]
WORLDLINES_DIAGRAM = "Worldlines diagram"
WORLDLINES_DIAGRAM_WORDS = "Clock B: v 0.60 c, γ 1.25, x 0.00 ly, clock 0.00, length —."
ROTATIONS_DIAGRAM_WORDS = "Event E: ct = 1.50, x = 0.50 in S; ct′ = 1.43, x′ = -0.22 in S′"


THEORY_TEXT = "Theory text"
SUMMARY_SOURCE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "theory",
                              "chapters", "en", "summary.md")


def summary_headings():
    """The summary chapter's title and first section heading, without their anchors."""
    found = []
    with open(SUMMARY_SOURCE, encoding="utf-8") as source:
        for line in source:
            match = re.match(r"^(#{1,2}) (.*?)\s*\{#[^}]*\}\s*$", line)
            if match and len(match.group(1)) == len(found) + 1:
                found.append(match.group(2))
                if len(found) == 2:
                    break
    if len(found) != 2:
        raise AssertionError("no title and section heading in " + SUMMARY_SOURCE)
    return found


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
    """Every process one run starts, ended whatever happens.

    The D-Bus and AT-SPI daemons detach from their parents, and an orphan is handed to
    process 1, out of this run's sight: whether it ended is unknown. So this process adopts every
    orphan among its descendants (a child subreaper), ends them all and reaps them, and
    fails the run if anything it started outlives it.
    """

    def __init__(self):
        libc = ctypes.CDLL(None, use_errno=True)
        if libc.prctl(PR_SET_CHILD_SUBREAPER, 1, 0, 0, 0) != 0:
            raise OSError(ctypes.get_errno(), "cannot adopt orphaned descendants")
        self.processes = []

    def start(self, args, env=None, **options):
        process = subprocess.Popen(args, env=env, stdout=options.pop("stdout", subprocess.DEVNULL),
                                   start_new_session=True, **options)
        self.processes.append(process)
        return process

    def close(self):
        """Ends the program first, so that it never sees its buses vanish under it."""
        for process in reversed(self.processes):
            end_group(process.pid, signal.SIGTERM)
            try:
                process.wait(timeout=POLL_LIMIT_S)
            except subprocess.TimeoutExpired:
                end_group(process.pid, signal.SIGKILL)
                process.wait()
        for sig in (signal.SIGTERM, signal.SIGKILL):
            deadline = time.monotonic() + POLL_LIMIT_S
            while descendants() and time.monotonic() < deadline:
                for pid in descendants():
                    try:
                        os.kill(pid, sig)
                    except ProcessLookupError:
                        pass
                reap()
                time.sleep(0.1)
        reap()
        left = descendants()
        if left:
            raise AssertionError("processes left behind: %s" % ", ".join(
                "%d %s" % (pid, command(pid)) for pid in left))


def end_group(pid, sig):
    try:
        os.killpg(pid, sig)
    except ProcessLookupError:
        pass


def parents():
    """The parent of every process that can be seen, by process id."""
    found = {}
    for entry in os.listdir("/proc"):
        if not entry.isdigit():
            continue
        try:
            with open("/proc/%s/stat" % entry) as stat:
                fields = stat.read().rsplit(")", 1)[1].split()
        except OSError:
            continue
        found[int(entry)] = int(fields[1])
    return found


def descendants():
    """Every process below this one, zombies included."""
    parent_of = parents()
    found, frontier = [], [os.getpid()]
    while frontier:
        parent = frontier.pop()
        children = [pid for pid, ppid in parent_of.items() if ppid == parent]
        found += children
        frontier += children
    return found


def reap():
    while True:
        try:
            pid, _ = os.waitpid(-1, os.WNOHANG)
        except ChildProcessError:
            return
        if pid == 0:
            return


def command(pid):
    try:
        with open("/proc/%d/cmdline" % pid, "rb") as line:
            return line.read().replace(b"\0", b" ").decode(errors="replace").strip() or "?"
    except OSError:
        return "?"


def start_environment(session):
    read_end, write_end = os.pipe()
    # Without -noreset the server resets when its last client leaves, and the accessibility
    # bus launcher is a client that comes and goes: a program connecting during that reset
    # is refused and aborts ("could not connect to display").
    session.start(["Xvfb", "-displayfd", str(write_end), "-screen", "0", SCREEN, "-nolisten",
                   "tcp", "-noreset"], pass_fds=(write_end,), stderr=subprocess.DEVNULL)
    os.close(write_end)
    with os.fdopen(read_end) as reader:
        number = reader.readline().strip()
    if not number:
        raise AssertionError("Xvfb did not report its display")
    os.environ["DISPLAY"] = ":" + number
    # The session bus is this run's own child, not one that dbus-launch detaches.
    read_end, write_end = os.pipe()
    session.start(["dbus-daemon", "--session", "--nofork", "--nosyslog",
                   "--print-address=%d" % write_end], pass_fds=(write_end,))
    os.close(write_end)
    with os.fdopen(read_end) as reader:
        address = reader.readline().strip()
    if not address:
        raise AssertionError("dbus-daemon did not report its address")
    os.environ["DBUS_SESSION_BUS_ADDRESS"] = address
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

    def check_screen(self, screen, home_shown=None):
        nodes = self.showing_nodes()
        log("== accessible tree, %s screen ==" % screen)
        for node, depth in nodes:
            log(describe(node, depth, self.pyatspi))
            state = node.getState()
            if state.contains(self.pyatspi.STATE_FOCUSABLE) and not (node.name or "").strip():
                self.faults.append("%s screen: a focusable %s has no name"
                                   % (screen, node.getRoleName()))
            # The home menu is hidden under an open screen: a reader must not find it.
            if home_shown is None:
                home_shown = screen == "home"
            if not home_shown and node.name in [name for name, _ in HOME_ENTRIES]:
                self.faults.append("%s screen: the hidden menu entry %r reads as showing"
                                   % (screen, node.name.strip()))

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
            # Qt's bridge gives places in the program's own pixels, which a scale factor
            # makes larger than the screen's; the pointer moves in the screen's.
            scale = float(os.environ.get("QT_SCALE_FACTOR") or 1)
            subprocess.run(["xdotool", "mousemove", str(round((box.x + box.width / 2) * scale)),
                            str(round((box.y + box.height / 2) * scale)), "click", "1"],
                           check=True)
            poll("the screen with " + landmark, lambda: reader.named(landmark))

        def press(name):
            buttons = [node for node in reader.named(name) if node.queryAction().nActions]
            if not buttons:
                raise AssertionError("no %r button with an action" % name)
            action = buttons[0].queryAction()
            action.doAction(next(i for i in range(action.nActions)
                                 if action.getName(i) in ("press", "Press", "click")))

        def go_home():
            press("Back to mainscreen")
            poll("the home menu again", lambda: reader.named("Simulations"))

        open_entry(HOME_ENTRIES[0][0], "Class of P − O")
        reader.check_screen("Lorentz")
        for name, expected in LORENTZ_READOUTS:
            reader.expect_text("Lorentz", name, expected)
        for name in LORENTZ_CLASSES:
            text = reader.expect_text("Lorentz", name, None)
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

        open_entry(HOME_ENTRIES[2][0], "Observed wavelength")
        reader.check_screen("Doppler")
        for name, expected in DOPPLER_READOUTS:
            reader.expect_text("Doppler", name, expected)
        for name in DOPPLER_PICTURES:
            if not reader.named(name):
                reader.faults.append("Doppler screen: no showing object named %r" % name)
        go_home()

        open_entry(ROTATIONS_ENTRY, "Interval of E from O")
        reader.check_screen("rotations")
        for name, expected in ROTATIONS_READOUTS:
            reader.expect_text("rotations", name, expected)
        # The diagram is described in words, from the readouts beside it.
        diagrams = reader.named(ROTATIONS_DIAGRAM)
        words = " ".join(filter(None, [diagrams[0].description, exposed_text(diagrams[0])])) \
            if diagrams else ""
        if ROTATIONS_DIAGRAM_WORDS not in words:
            reader.faults.append("rotations screen: the diagram is described as %r" % words)
        go_home()

        open_entry(WORLDLINES_ENTRY, WORLDLINES_TABLE)
        reader.check_screen("worldlines")
        for name, expected in WORLDLINES_READOUTS:
            reader.expect_text("worldlines", name, expected)
        # Every cell of the table reads as the screen shows it.
        tables = reader.named(WORLDLINES_TABLE)
        cells = []
        if tables:
            walk(tables[0], lambda node, depth: cells.extend(
                filter(None, [node.name, exposed_text(node)])))
        for cell in WORLDLINES_CELLS:
            if cell not in cells:
                reader.faults.append("worldlines screen: no table cell reads %r (cells: %r)"
                                     % (cell, cells))
        diagrams = reader.named(WORLDLINES_DIAGRAM)
        words = " ".join(filter(None, [diagrams[0].description, exposed_text(diagrams[0])])) \
            if diagrams else ""
        if WORLDLINES_DIAGRAM_WORDS not in words:
            reader.faults.append("worldlines screen: the diagram is described as %r" % words)
        go_home()

        # The theory's reader is a window of its own; its text reaches a screen reader.
        press("Information")
        poll("the Englisch button", lambda: reader.named("Englisch"))
        press("Englisch")
        texts = poll("the theory's text", lambda: reader.named(THEORY_TEXT))
        # Beside the home screen, whose menu shows under its information panel.
        reader.check_screen("theory", home_shown=True)
        shown = poll("the summary in the theory's text",
                     lambda: exposed_text(texts[0]) or None)
        for heading in summary_headings():
            if heading not in shown:
                reader.faults.append("theory reader: its text does not expose the heading %r"
                                     % heading)

        if process.poll() is not None:
            reader.faults.append("the program ended with %s while being read"
                                 % process.returncode)
        for fault in reader.faults:
            log("FAIL: " + fault)
        return 1 if reader.faults else 0
    finally:
        session.close()


if __name__ == "__main__":
    sys.exit(main())
