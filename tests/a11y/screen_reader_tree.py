"""Reads the running browser's window the way a screen reader does.

Run inside a private session bus (dbus-run-session). Starts a virtual X
display, the desktop's accessibility bus and the browser on a page of its
own, finds the browser among the applications the accessibility registry
knows, and walks its whole window: every control a user can land on must
have a name to speak, and a few known controls must be there by name. The
main menu is opened through its button, as a screen reader user presses it,
and its items must be spoken too.

Exit status: 0 all found, 1 a fault (listed on standard error), 77 the
accessibility bus could not be started here.
"""

import os
import select
import shutil
import subprocess
import sys
import tempfile
import time

SKIP = 77
APP_NAME = "Kovra Browser"
PAGE_TITLE = "Reader test page"

# Roles of the controls a user acts on.
CONTROL_ROLES = {
    "push button",
    "toggle button",
    "check box",
    "radio button",
    "combo box",
    "menu item",
    "check menu item",
    "radio menu item",
    "menu",
    "page tab",
}
MENU_ITEM_ROLES = {"menu item", "check menu item", "radio menu item"}
MENU_ROLES = MENU_ITEM_ROLES | {"menu bar", "menu", "popup menu"}
# The web page itself is named by its author, not by the browser.
CONTENT_ROLES = {"document web", "document frame"}
MAX_NODES = 6000


def log(*parts):
    print(*parts, file=sys.stderr, flush=True)


def wait_until(what, seconds, step=0.25):
    end = time.monotonic() + seconds
    while True:
        try:
            value = what()
        except Exception:  # the bus answers late or an object went away
            value = None
        if value:
            return value
        if time.monotonic() > end:
            return None
        time.sleep(step)


class Children:
    """The processes this run starts, ended in reverse order at exit."""

    def __init__(self):
        self.procs = []

    def start(self, args, **kw):
        proc = subprocess.Popen(args, **kw)
        self.procs.append(proc)
        return proc

    def end(self):
        for proc in reversed(self.procs):
            if proc.poll() is None:
                proc.terminate()
        for proc in reversed(self.procs):
            try:
                proc.wait(20)
            except subprocess.TimeoutExpired:
                proc.kill()
                proc.wait(5)


def start_display(children):
    """A virtual X display of its own; its number comes back on a pipe, so
    runs side by side never pick the same one."""
    read_end, write_end = os.pipe()
    children.start(
        ["Xvfb", "-displayfd", str(write_end), "-screen", "0", "1280x1024x24", "-nolisten", "tcp"],
        pass_fds=(write_end,),
        stdout=subprocess.DEVNULL,
        stderr=subprocess.DEVNULL,
    )
    os.close(write_end)
    text = b""
    end = time.monotonic() + 20
    while not text.endswith(b"\n") and time.monotonic() < end:
        ready, _, _ = select.select([read_end], [], [], 1)
        if ready:
            chunk = os.read(read_end, 16)
            if not chunk:
                break
            text += chunk
    os.close(read_end)
    return ":" + text.decode().strip() if text.strip() else None


def bus_launcher():
    for path in (
        "/usr/libexec/at-spi-bus-launcher",
        "/usr/lib/at-spi2-core/at-spi-bus-launcher",
        "/usr/lib/at-spi2/at-spi-bus-launcher",
    ):
        if os.access(path, os.X_OK):
            return path
    return shutil.which("at-spi-bus-launcher")


def accessibility_bus_answers():
    result = subprocess.run(
        [
            "dbus-send",
            "--session",
            "--print-reply",
            "--dest=org.a11y.Bus",
            "/org/a11y/bus",
            "org.a11y.Bus.GetAddress",
        ],
        capture_output=True,
        timeout=10,
    )
    return result.returncode == 0 and b"unix:" in result.stdout


def safe(call, default=None):
    try:
        return call()
    except Exception:
        return default


def describe(path):
    return " / ".join(f"[{role}] '{name}'" for role, name in path)


def walk(root, pyatspi, shown_only=False):
    """Every node under `root` with the roles and names above it; skips the
    pages' content, and with `shown_only` what is out of sight. Yields
    (node, role, name, showing, path); a menu item counts as showing while
    it is not hidden, even with its menu closed."""
    pending = [(root, [])]
    seen = 0
    while pending and seen < MAX_NODES:
        node, above = pending.pop(0)
        if node is None:
            continue
        seen += 1
        role = safe(node.getRoleName, "")
        name = safe(lambda: node.name, "") or ""
        states = safe(node.getState)
        menu_item = role in MENU_ITEM_ROLES
        wanted = pyatspi.STATE_VISIBLE if menu_item else pyatspi.STATE_SHOWING
        showing = bool(states and states.contains(wanted))
        path = above + [(role, name)]
        yield node, role, name, showing, path
        if role in CONTENT_ROLES:
            continue
        # An open menu stays the child of its item in the hidden menu bar.
        if (
            shown_only
            and role not in MENU_ROLES
            and not (states and states.contains(pyatspi.STATE_SHOWING))
        ):
            continue
        for i in range(safe(lambda: node.childCount, 0)):
            pending.append((safe(lambda: node.getChildAtIndex(i)), path))


def find_app(pyatspi):
    desktop = pyatspi.Registry.getDesktop(0)
    for i in range(desktop.childCount):
        app = desktop.getChildAtIndex(i)
        if app is not None and app.name == APP_NAME:
            return app
    return None


def unnamed_controls(tree):
    """Controls that show and have no name (the items of every menu, open or
    not); the parts of a status bar count too."""
    faults = []
    for _node, role, name, showing, path in tree:
        if name.strip() or not showing:
            continue
        in_status_bar = len(path) > 1 and path[-2][0] == "status bar" and role != "separator"
        if role in CONTROL_ROLES or in_status_bar:
            faults.append(describe(path))
    return faults


def find(tree, role, name, parent=None):
    for node, r, n, s, path in tree:
        if r == role and n == name and s:
            if parent is None or (len(path) > 1 and path[-2] == parent):
                return node
    return None


def open_menu(button):
    action = button.queryAction()
    names = [action.getName(i) for i in range(action.nActions)]
    for wanted in ("ShowMenu", "Press", "press", "click"):
        if wanted in names:
            action.doAction(names.index(wanted))
            return wanted
    if names:
        action.doAction(0)
        return names[0]
    return None


def open_menu_items(app, pyatspi):
    """The items of the menus that are open now."""
    items = []
    for node, role, name, _showing, path in walk(app, pyatspi, shown_only=True):
        if role in MENU_ITEM_ROLES and safe(lambda: node.getState().contains(pyatspi.STATE_SHOWING)):
            items.append((name, path))
    return items


def check(program):
    faults = []
    children = Children()
    work = tempfile.mkdtemp(prefix="kovra-reader-")
    try:
        display = start_display(children)
        if not display:
            log("SKIPPED: the virtual display did not start")
            return SKIP
        os.environ["DISPLAY"] = display
        launcher = bus_launcher()
        if not launcher:
            log("SKIPPED: no at-spi-bus-launcher (scripts/install-deps.sh installs at-spi2-core)")
            return SKIP
        children.start(
            [launcher, "--launch-immediately"],
            stdout=subprocess.DEVNULL,
            stderr=subprocess.DEVNULL,
        )
        if not wait_until(accessibility_bus_answers, 20, 0.5):
            log("SKIPPED: the accessibility bus did not start")
            return SKIP
        import pyatspi  # connects to the bus that now runs

        for sub in ("profile", "config", "data", "runtime"):
            os.makedirs(os.path.join(work, sub), mode=0o700)
        with open(os.path.join(work, "profile", "Browser.ini"), "w") as ini:
            ini.write("[FirstRun]\nFirstRun=1\n")
        page = os.path.join(work, "page.html")
        with open(page, "w") as f:
            f.write(f"<title>{PAGE_TITLE}</title><p>Text for the reader.</p>")
        env = dict(os.environ)
        env.update(
            KOVRA_HOME=os.path.join(work, "profile"),
            XDG_CONFIG_HOME=os.path.join(work, "config"),
            XDG_DATA_HOME=os.path.join(work, "data"),
            XDG_RUNTIME_DIR=os.path.join(work, "runtime"),
            QT_QPA_PLATFORM="xcb",
            QT_ACCESSIBILITY="1",
            QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1",
        )
        output = open(os.path.join(work, "browser.log"), "w")
        browser = children.start(
            [program, "file://" + page], env=env, stdout=output, stderr=subprocess.STDOUT
        )

        def tail():
            output.flush()
            with open(os.path.join(work, "browser.log")) as f:
                return f.read()[-3000:]

        app = wait_until(lambda: browser.poll() is None and find_app(pyatspi), 90, 0.5)
        if not app:
            log(f"FAIL: {APP_NAME} never appeared on the accessibility bus")
            log(tail())
            return 1
        # The window is complete once its page has loaded and named its tab.
        shown = lambda: list(walk(app, pyatspi, shown_only=True))  # noqa: E731
        if not wait_until(lambda: find(shown(), "page tab", PAGE_TITLE), 60, 0.5):
            faults.append(f"no page tab named '{PAGE_TITLE}'")
        tree = list(walk(app, pyatspi))

        known = [
            ("push button", "Back", ("tool bar", "Standard ToolBar")),
            ("push button", "Refresh", ("tool bar", "Standard ToolBar")),
            # A box that is edited speaks its text as its name; its field
            # speaks the band's name.
            ("text", "Address", None),
            ("push button", "File", ("tool bar", "Main Menu")),
            ("label", "Open tabs", ("status bar", "Status Bar")),
        ]
        for role, name, parent in known:
            if not find(tree, role, name, parent):
                faults.append(f"no [{role}] '{name}' in {describe([parent])}")

        # KOVRA_READER_DUMP=file writes the tree as the reader found it.
        if os.environ.get("KOVRA_READER_DUMP"):
            with open(os.environ["KOVRA_READER_DUMP"], "w") as f:
                for _node, role, name, showing, path in tree:
                    f.write("  " * len(path) + f"[{role}] '{name}' showing={showing}\n")
        faults += [f"unnamed: {path}" for path in unnamed_controls(tree)]

        # The main menu, opened by its button: its items show, each with a name.
        file_button = find(tree, "push button", "File", ("tool bar", "Main Menu"))
        if file_button is not None:
            how = open_menu(file_button)
            items = wait_until(lambda: open_menu_items(app, pyatspi), 20, 0.5) or []
            names = [name for name, _path in items]
            if "Close Current Tab" not in names:
                faults.append(f"the File menu did not open by its button ({how}): {names}")
            faults += [f"unnamed: {describe(path)}" for name, path in items if not name.strip()]

        if browser.poll() is not None:
            faults.append(f"the browser ended early with status {browser.returncode}")
        if faults:
            log("FAIL: what a screen reader finds in the window:")
            for fault in faults:
                log("  " + fault)
            return 1
        print("The window's controls all have names a screen reader speaks.")
        return 0
    finally:
        children.end()
        shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    sys.exit(check(sys.argv[1]))
