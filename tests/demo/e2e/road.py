"""The road of the demo disc, driven as a user drives it.

A Machine is a machine of its own below one temporary directory: its home,
temporary files, registry store, Windows Installer root, record of restart
requests, and an X server (Xvfb) of its own on a free display. The programs
run there unchanged; the probe (probe/qelte2eprobe.cpp), which the toolkit
loads into them, reports what is on screen, and xdotool moves the mouse and
presses the keys. Every wait polls for a condition with a generous limit;
nothing is asserted on time.

Used by the end-to-end tests (test_*.py beside this file) and by
scripts/demo, which runs the whole road with a picture of every page.
"""

import glob
import os
import re
import shutil
import signal
import subprocess
import sys
import time

PRODUCT_CODE = "{3AF29AFD-4B4E-47CA-9ADB-4F4CF100CE05}"
UNINSTALL_KEY = "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\" + PRODUCT_CODE
PACKAGE_ROW = "Ostrel Taviq 5.2"
TOOLS_ROW = "Taviq Tools"
DOCS_ROW = "Ostrel Taviq documentation"
ACCEPT = "I accept the terms of the licence agreement."
RESTART = "Shutdown and re-start the system now."
PRODUCT_DIR = os.path.join("Program Files", "Korvale", "Ostrel Taviq")
PRODUCT_FILES = ["README.txt", "LICENSE.txt", "bin/taviq", "samples/harbour.tvq", "samples/lighthouse.tvq"]

# The pages of one installation from the demo disc, in their order; the
# requirements page shows only when a requirement is not met.
ROAD = ["StpTmpPathPage", "StpAgreementPage", "StpUnpackPage", "StpComponentPage",
        "StpTaviqDocsIntroPage", "StpGetDestinationPage", "StpListPage", "StpRebootPage"]
# The class behind each page name; the road is driven only through pages
# that the installer holds.
PAGE_CLASSES = {
    "StpRequirementsPage": "TStpRequirementsPage",
    "StpTmpPathPage": "TStpTmpPathPage",
    "StpAgreementPage": "TStpAgreementPage",
    "StpUnpackPage": "TStpUnpackPage",
    "StpComponentPage": "TStpComponentPage",
    "StpTaviqDocsIntroPage": "TStpTaviqDocsIntroPage",
    "StpGetDestinationPage": "TStpGetDestinationPage",
    "StpBrowsePage": "TStpBrowsePage",
    "StpListPage": "TStpListPage",
    "StpRebootPage": "TStpRebootPage",
}
SKIP = 77  # CTest's skip code for these tests (SKIP_RETURN_CODE)


class Skip(Exception):
    """The step cannot run with what this build holds."""


class Failure(Exception):
    pass


def log(text):
    print("road: " + text, flush=True)


def wait_for(condition, what, timeout=90.0, interval=0.05):
    """Polls condition() until it answers something true, and answers that."""
    deadline = time.monotonic() + timeout
    while True:
        answer = condition()
        if answer:
            return answer
        if time.monotonic() > deadline:
            raise Failure("gave up waiting for " + what)
        time.sleep(interval)


class State:
    """One report of the probe: the current page, windows, widgets, rows."""

    def __init__(self, text):
        self.page = ""
        self.focus = ""
        self.windows = []
        self.widgets = []
        self.rows = []
        for line in text.splitlines():
            parts = line.split("\t")
            kind = parts[0]
            if kind == "page":
                self.page = parts[1] if len(parts) > 1 else ""
            elif kind == "focus" and len(parts) >= 3:
                self.focus = parts[1] + ":" + parts[2]
            elif kind == "window" and len(parts) >= 8:
                self.windows.append({"id": parts[1], "name": parts[2], "title": parts[3],
                                     "x": int(parts[4]), "y": int(parts[5]),
                                     "w": int(parts[6]), "h": int(parts[7])})
            elif kind == "w" and len(parts) >= 10:
                self.widgets.append({"cls": parts[1], "name": parts[2], "x": int(parts[3]), "y": int(parts[4]),
                                     "w": int(parts[5]), "h": int(parts[6]), "enabled": parts[7] == "1",
                                     "checked": parts[8], "text": "\t".join(parts[9:])})
            elif kind == "row" and len(parts) >= 9:
                self.rows.append({"list": parts[1], "x": int(parts[2]), "y": int(parts[3]),
                                  "w": int(parts[4]), "h": int(parts[5]), "check": parts[6],
                                  "selected": parts[7] == "1", "text": "\t".join(parts[8:])})

    def widget(self, name=None, cls=None, text=None):
        for each in self.widgets:
            if name is not None and each["name"] != name:
                continue
            if cls is not None and each["cls"] != cls:
                continue
            if text is not None and each["text"] != text:
                continue
            return each
        return None

    def row(self, text):
        for each in self.rows:
            if each["text"] == text:
                return each
        return None

    def texts(self):
        return [w["text"] for w in self.widgets if w["text"]]


class Program:
    """One running program as the probe sees it (by the files it writes)."""

    def __init__(self, machine, base):
        self.machine = machine
        self.base = base
        self.pid = int(base.rsplit("-", 1)[1])

    def state(self):
        try:
            with open(self.base + ".state", encoding="utf-8") as f:
                return State(f.read())
        except FileNotFoundError:
            return State("")

    def events(self):
        try:
            with open(self.base + ".events", encoding="utf-8") as f:
                return f.read().splitlines()
        except FileNotFoundError:
            return []

    def pages(self):
        return [e[5:] for e in self.events() if e.startswith("page ")]

    def running(self):
        try:
            with open("/proc/%d/stat" % self.pid) as f:
                return f.read().split(")")[-1].split()[0] != "Z"
        except FileNotFoundError:
            return False

    def wait(self, condition, what, timeout=90.0):
        def probe():
            state = self.state()
            return condition(state) and state
        try:
            return wait_for(probe, what, timeout)
        except Failure:
            state = self.state()
            raise Failure("%s (page %r; on screen: %s)" % (what, state.page, " | ".join(state.texts())[:1500]))

    def settled(self, condition, what, quiet=0.4, timeout=90.0):
        """Waits until condition holds and the screen has not changed for a while."""
        path = self.base + ".state"

        def probe():
            state = self.state()
            if not condition(state):
                return None
            try:
                age = time.time() - os.stat(path).st_mtime
            except FileNotFoundError:
                return None
            return state if age >= quiet else None
        try:
            return wait_for(probe, what, timeout)
        except Failure:
            state = self.state()
            raise Failure("%s (page %r; on screen: %s)" % (what, state.page, " | ".join(state.texts())[:1500]))

    def command(self, line):
        tmp = self.base + ".cmd.part"
        with open(tmp, "w", encoding="utf-8") as f:
            f.write(line + "\n")
        wait_for(lambda: not os.path.exists(self.base + ".cmd"), "the probe to take the last command")
        os.rename(tmp, self.base + ".cmd")

    def grab(self, file):
        """A picture of the program's window as it is now."""
        self.command("grab " + file)
        wait_for(lambda: ("grabbed " + file) in self.events() or ("grab-failed " + file) in self.events(),
                 "the picture " + file)
        if ("grabbed " + file) not in self.events():
            raise Failure("the probe could not take the picture " + file)

    def page_on_screen(self, page):
        """Waits until the wizard shows page, with its widgets in place."""
        return self.settled(lambda s: s.page == page and s.widget(name="pbNext"), "the page " + page)

    def click(self, widget):
        self.machine.click(widget["x"] + widget["w"] // 2, widget["y"] + widget["h"] // 2)

    def click_when_enabled(self, what, **criteria):
        state = self.wait(lambda s: (s.widget(**criteria) or {}).get("enabled"), what + " to be enabled")
        self.click(state.widget(**criteria))

    def next(self):
        self.click_when_enabled("Next", name="pbNext")

    def wait_end(self, timeout=90.0):
        wait_for(lambda: not self.running(), "the program %d to end" % self.pid, timeout)


class Machine:
    def __init__(self, root, build, source, shots=None):
        self.root = os.path.abspath(root)
        self.build = os.path.abspath(build)
        self.source = os.path.abspath(source)
        self.shots = shots
        self.home = self.path("home")
        self.probes = self.path("probe")
        self.disc = self.path("disc")
        self.registry = self.path("machine/registry.sqlite")
        self.msi_root = self.path("machine/msi")
        self.reboot_record = self.path("machine/restart-requests.txt")
        self.stats = self.path("machine/statistics.txt")
        self.setup_log = self.path("logs/setup.log")
        self.tmp = self.path("tmp")
        for folder in ("home", "probe", "machine", "logs", "tmp", "run", "autoshots"):
            os.makedirs(self.path(folder), exist_ok=True)
        os.chmod(self.path("run"), 0o700)
        self.xvfb = None
        self.display = None
        self.screen = None
        self.children = []
        self.seen = set()
        self.env = self.environment()

    def path(self, relative):
        return os.path.join(self.root, relative)

    def environment(self):
        env = {key: value for key, value in os.environ.items()
               if not key.startswith(("QELT_", "XDG_", "LC_", "QT_")) and key not in ("TMP", "TEMP", "DISPLAY", "WAYLAND_DISPLAY")}
        env.update({
            "HOME": self.home,
            "TMPDIR": self.tmp,
            "XDG_RUNTIME_DIR": self.path("run"),
            "XDG_DATA_HOME": self.path("home/.local/share"),
            "XDG_CONFIG_HOME": self.path("home/.config"),
            "XDG_CACHE_HOME": self.path("home/.cache"),
            "QELT_REGISTRY": self.registry,
            "QELT_MSI_ROOT": self.msi_root,
            "QELT_REBOOT_RECORD": self.reboot_record,
            "QELT_LCID": "1033",
            "LANG": "en_US.UTF-8",
            "USER": "demo",
            "QT_QPA_PLATFORM": "xcb",
            "QT_PLUGIN_PATH": os.path.join(self.build, "tests", "demo", "e2e", "qtplugins"),
            "QT_QPA_GENERIC_PLUGINS": "qelte2eprobe",
            "QELT_E2E_PROBE_DIR": self.probes,
            "QELT_E2E_AUTOGRAB": self.path("autoshots"),
            # The installer keeps its plug-in manager to the end by design;
            # leaks are the unit tests' business, not the road's.
            "ASAN_OPTIONS": "detect_leaks=0",
        })
        return env

    # The X server ------------------------------------------------------
    def start_display(self, size="1024x768"):
        read, write = os.pipe()
        self.screen = tuple(int(n) for n in size.split("x"))
        self.xvfb = subprocess.Popen(
            ["Xvfb", "-displayfd", str(write), "-screen", "0", size + "x24", "-nolisten", "tcp", "-noreset"],
            pass_fds=[write], stdout=subprocess.DEVNULL, stderr=open(self.path("logs/xvfb.log"), "w"))
        os.close(write)
        number = b""
        deadline = time.monotonic() + 30
        while not number.endswith(b"\n"):
            if time.monotonic() > deadline:
                raise Failure("Xvfb did not say its display")
            chunk = os.read(read, 16)
            if not chunk:
                raise Failure("Xvfb ended at start (see %s)" % self.path("logs/xvfb.log"))
            number += chunk
        os.close(read)
        self.display = ":" + number.decode().strip()
        self.env["DISPLAY"] = self.display
        log("X server on display " + self.display)

    def xdotool(self, *arguments):
        subprocess.run(["xdotool"] + [str(a) for a in arguments], env=self.env, check=True,
                       stdout=subprocess.DEVNULL)

    def click(self, x, y):
        # One request stream: the server moves the pointer before it clicks.
        # (mousemove --sync would wait for a move that never comes when the
        # pointer is already there, as over the Next button page after page.)
        self.xdotool("mousemove", x, y, "click", "1")

    def key(self, name):
        self.xdotool("key", name)

    def stop(self):
        for child in self.children:
            if child.poll() is None:
                child.terminate()
                try:
                    child.wait(10)
                except subprocess.TimeoutExpired:
                    child.kill()
        for base in glob.glob(os.path.join(self.probes, "*.state")):
            program = Program(self, base[:-6])
            if program.running():
                try:
                    os.kill(program.pid, signal.SIGTERM)
                except ProcessLookupError:
                    pass
        if self.xvfb and self.xvfb.poll() is None:
            self.xvfb.terminate()
            self.xvfb.wait(10)

    # The disc ------------------------------------------------------------
    def make_disc(self, setup_arguments=None):
        """Makes the demo disc; setup_arguments go onto the menu's install command."""
        result = subprocess.run(["bash", os.path.join(self.source, "demo", "makedisc"), self.build, self.disc],
                                env=self.env, stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True)
        if result.returncode != 0:
            raise Failure("makedisc failed:\n" + result.stdout)
        if setup_arguments:
            menu = os.path.join(self.disc, "brisca.xml")
            with open(menu, encoding="utf-8") as f:
                text = f.read()
            text = text.replace("<command>setup.exe</command>",
                                "<command>setup.exe %s</command>" % " ".join(setup_arguments))
            with open(menu, "w", encoding="utf-8") as f:
                f.write(text)

    def has_page(self, page):
        with open(os.path.join(self.disc, "setup"), "rb") as f:
            return PAGE_CLASSES[page].encode() in f.read()

    def road(self):
        return [page for page in ROAD if self.has_page(page)]

    def require_pages(self, pages, why):
        missing = [page for page in pages if not self.has_page(page)]
        if missing:
            raise Skip("%s: the installer has no %s yet" % (why, ", ".join(missing)))

    # Programs ------------------------------------------------------------
    def start(self, program, arguments=(), cwd=None):
        child = subprocess.Popen([program] + list(arguments), cwd=cwd or self.disc, env=self.env,
                                 stdout=open(self.path("logs/%s.out" % os.path.basename(program)), "a"),
                                 stderr=subprocess.STDOUT)
        self.children.append(child)
        return child

    def new_program(self, name, timeout=90.0):
        """The next program of that name that the probe reports, once it shows a window."""
        def probe():
            for base in sorted(glob.glob(os.path.join(self.probes, name + "-*.state"))):
                base = base[:-6]
                if base not in self.seen:
                    self.seen.add(base)
                    return Program(self, base)
            return None
        program = wait_for(probe, "%s to show a window" % name, timeout)
        return program

    def start_brisca(self):
        self.start(os.path.join(self.disc, "Brisca"), ["-plog=" + self.path("logs/brisca.log")])
        brisca = self.new_program("Brisca")
        brisca.settled(lambda s: len(menu_buttons(s)) == 4, "the menu's four buttons")
        return brisca

    def shot(self, program, name):
        if self.shots:
            os.makedirs(self.shots, exist_ok=True)
            program.grab(os.path.join(self.shots, name + ".png"))

    # What the installation left behind ------------------------------------
    def regquery(self, *arguments):
        tool = os.path.join(self.build, "tests", "demo", "e2e", "e2e-regquery")
        result = subprocess.run([tool] + list(arguments), env=self.env, stdout=subprocess.PIPE, text=True)
        return result.returncode, result.stdout.strip()

    def product_registered(self):
        return self.regquery("HKLM", UNINSTALL_KEY)[0] == 0

    def product_files(self):
        return [f for f in PRODUCT_FILES if os.path.isfile(os.path.join(self.msi_root, PRODUCT_DIR, f))]


def menu_buttons(state):
    """The menu's picture buttons from the top down: install, uninstall, web, exit."""
    buttons = [w for w in state.widgets if w["cls"] == "TQeltImageButton"]
    return sorted(buttons, key=lambda w: (w["y"], w["x"]))


def check(condition, message):
    if not condition:
        raise Failure(message)
    log("ok: " + message)


# The steps of the road, page by page ------------------------------------------

def through_tmppath(machine, setup, picture=None):
    state = setup.page_on_screen("StpTmpPathPage")
    check(state.widget(name="pathLine") is not None, "the extraction page offers a directory")
    if picture:
        machine.shot(setup, picture)
    setup.next()


def through_agreement(machine, setup, picture=None):
    setup.page_on_screen("StpAgreementPage")
    setup.click_when_enabled("the accept choice", cls="QRadioButton", text=ACCEPT)
    state = setup.settled(lambda s: (s.widget(name="pbNext") or {}).get("enabled"), "Next after accepting")
    check(state.widget(cls="QRadioButton", text=ACCEPT)["checked"] == "1", "the licence agreement is accepted")
    if picture:
        machine.shot(setup, picture)
    setup.next()


def through_components(machine, setup, picture=None, untick=()):
    """Checks the component list; unticks the rows named in untick."""
    state = setup.page_on_screen("StpComponentPage")
    for name in (PACKAGE_ROW, TOOLS_ROW, DOCS_ROW):
        check(state.row(name) is not None, "the component list shows " + name)
    # A choice made and taken back: the row's box answers the space bar.
    row = state.row(TOOLS_ROW)
    before = row["check"]
    machine.click(row["x"] + row["w"] // 2, row["y"] + row["h"] // 2)
    machine.key("space")
    setup.wait(lambda s: s.row(TOOLS_ROW)["check"] != before, "the Taviq Tools box to change")
    machine.key("space")
    setup.wait(lambda s: s.row(TOOLS_ROW)["check"] == before, "the Taviq Tools box to change back")
    for name in untick:
        row = setup.state().row(name)
        if row["check"] == "2":
            machine.click(row["x"] + row["w"] // 2, row["y"] + row["h"] // 2)
            machine.key("space")
            setup.wait(lambda s: s.row(name)["check"] == "0", "the row %s to be unticked" % name)
    state = setup.settled(lambda s: s.page == "StpComponentPage", "the component choice")
    if picture:
        machine.shot(setup, picture)
    setup.next()
    return state


def through_docs(machine, setup, intro_picture=None, destination_picture=None):
    setup.page_on_screen("StpTaviqDocsIntroPage")
    if intro_picture:
        machine.shot(setup, intro_picture)
    setup.next()
    state = setup.page_on_screen("StpGetDestinationPage")
    indicator = state.widget(name="destIndicator")
    check(indicator is not None and indicator["text"].endswith("Help"),
          "the documentation goes below the home folder by default (%s)" % (indicator or {}).get("text"))
    setup.settled(lambda s: (s.widget(name="pbNext") or {}).get("enabled"), "Next on the destination page")
    if destination_picture:
        machine.shot(setup, destination_picture)
    setup.next()
    return indicator["text"].replace("\\", "/")


def through_list(machine, setup, picture=None, timeout=300.0):
    """Waits for the run's end on the List page (it stays: display_status is always)."""
    setup.wait(lambda s: s.page == "StpListPage", "the List page")
    start = time.monotonic()
    state = setup.settled(lambda s: s.page == "StpListPage" and (s.widget(name="pbNext") or {}).get("enabled"),
                          "the end of the installation run", timeout=timeout)
    elapsed = time.monotonic() - start
    if picture:
        machine.shot(setup, picture)
    return state, elapsed


def through_reboot(machine, setup, picture=None, restart=True):
    state = setup.page_on_screen("StpRebootPage")
    # The picture shows the page as it comes, before the user ticks anything.
    if picture:
        machine.shot(setup, picture)
    if restart:
        label = wait_for(lambda: setup.state().widget(text=RESTART), "the restart text")
        setup.click(label)
        state = setup.settled(lambda s: any(w["cls"] == "QCheckBox" and w["checked"] == "1" for w in s.widgets),
                              "the restart box to be ticked")
    setup.next()
    return state


def install_from_menu(machine, pictures=False, untick=()):
    """Brisca's install button, then every page of the road down to its end.

    Answers the setup program, the pages it showed, the List page's state at
    the run's end and the seconds from the install click to that end."""
    shot = (lambda name: name) if pictures else (lambda name: None)
    brisca = machine.start_brisca()
    if pictures:
        machine.shot(brisca, "01-Brisca")
    install = menu_buttons(brisca.state())[0]
    clicked = time.monotonic()
    brisca.click(install)
    setup = machine.new_program("setup")
    road = machine.road()
    if "StpTmpPathPage" in road:
        through_tmppath(machine, setup, shot("02-StpTmpPathPage"))
    if "StpAgreementPage" in road:
        through_agreement(machine, setup, shot("03-StpAgreementPage"))
    if "StpComponentPage" in road:
        through_components(machine, setup, shot("05-StpComponentPage"), untick)
    if "StpTaviqDocsIntroPage" in road:
        through_docs(machine, setup, shot("06-StpTaviqDocsIntroPage"), shot("07-StpGetDestinationPage"))
    state, _ = through_list(machine, setup, shot("08-StpListPage"))
    ended = time.monotonic()
    if pictures:
        # The Unpack page moves on by itself: the probe took its picture when it showed.
        for picture in glob.glob(machine.path("autoshots/*-StpUnpackPage.png"))[:1]:
            shutil.copy(picture, os.path.join(machine.shots, "04-StpUnpackPage.png"))
    return brisca, setup, state, ended - clicked


def run_test(test, name):
    """Runs test(machine) in a machine below a new temporary directory.

    Answers the process exit code: 0 passed, 1 failed, SKIP skipped. The
    directory stays when the test fails, for a look at its logs."""
    import tempfile
    build, source = sys.argv[1], sys.argv[2]
    root = tempfile.mkdtemp(prefix="qelt-e2e-%s." % name)
    machine = Machine(root, build, source)
    code = 1
    try:
        test(machine)
        code = 0
    except Skip as skip:
        log("skipped: %s" % skip)
        code = SKIP
    except Failure as failure:
        log("FAILED: %s" % failure)
    finally:
        machine.stop()
    if code == 1:
        log("the test's machine stays in %s" % root)
        for name in ("logs/setup.log", "logs/setup.out", "logs/Brisca.out"):
            path = machine.path(name)
            if os.path.exists(path):
                with open(path, errors="replace") as f:
                    lines = f.read().splitlines()[-40:]
                log("last lines of %s:\n  %s" % (name, "\n  ".join(lines)))
    elif os.environ.get("QELT_E2E_KEEP"):
        log("the test's machine stays in %s (QELT_E2E_KEEP)" % root)
    else:
        shutil.rmtree(root, ignore_errors=True)
    return code
