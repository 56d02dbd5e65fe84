"""A private world for one end-to-end test: its own Xvfb display, its own copy
of the template Wine prefix, the program copied into a fresh folder (so its
settings file lands there), and helpers to drive it from outside with xdotool
and to look at it with the probe and with screenshots.

Paths come from the environment that CTest sets:
ZELVARO_EXE, ZELVARO_PROBE, ZELVARO_TEMPLATE_PREFIX, ZELVARO_TOOLS.
"""

import os
import shutil
import subprocess
import tempfile
import time
import unittest

EXE = os.environ.get("ZELVARO_EXE", "")
PROBE = os.environ.get("ZELVARO_PROBE", "")
TEMPLATE = os.environ.get("ZELVARO_TEMPLATE_PREFIX", "")
TOOLS = os.environ.get("ZELVARO_TOOLS", "")


def wait_for(predicate, timeout=10.0, step=0.1):
    """Polls until predicate() gives a true value and returns it, or None."""
    end = time.monotonic() + timeout
    while True:
        value = predicate()
        if value:
            return value
        if time.monotonic() > end:
            return None
        time.sleep(step)


def assert_clicking_starts_and_stops(test, clicks, start, stop):
    """start() turns auto-click on: every 50 ms tick clicks once; stop() turns
    it off: a whole second (twenty ticks) without a click, and none after."""
    start()
    test.assertTrue(wait_for(lambda: clicks() >= 10, 15), clicks())
    stop()

    def quiet():
        before = clicks()
        time.sleep(1.0)
        return clicks() == before

    test.assertTrue(wait_for(quiet, 10), f"F10 did not stop the clicking: {clicks()}")
    stopped = clicks()
    time.sleep(2.0)
    test.assertEqual(clicks(), stopped, "the clicking came back without F10")


def windows_path(unix_path):
    """The path through Wine's drive Z:, which maps the Unix root."""
    return "Z:" + unix_path.replace("/", "\\")


def _temp_contents(folder, names):
    parent = os.path.dirname(folder)
    in_users = os.path.basename(os.path.dirname(parent)) == "users"
    if in_users and os.path.basename(folder) == "Temp":
        return names
    # The template's wineserver saves its registry by way of reg*.tmp files
    # that it renames.
    return [n for n in names if n.startswith("reg") and n.endswith(".tmp")]


def copy_live_prefix(template, prefix):
    """Copies a prefix that other tests use meanwhile, leaving out what they
    write and delete during the copy."""
    try:
        shutil.copytree(template, prefix, symlinks=True, ignore=_temp_contents)
    except shutil.Error as error:
        left = [e for e in error.args[0] if os.path.lexists(e[0])]
        if left:
            raise shutil.Error(left)


class World:
    def __init__(self, settings=None, app_folder="app", temp_folder=None):
        """The program goes into root/app_folder; with temp_folder, the user's
        temporary folder is root/temp_folder instead of the prefix's own."""
        self.root = tempfile.mkdtemp(prefix="zelvaro-e2e-")
        self.app_dir = os.path.join(self.root, app_folder)
        os.makedirs(self.app_dir)
        shutil.copy(EXE, os.path.join(self.app_dir, "zelvaro.exe"))
        self.ini_path = os.path.join(self.app_dir, "zelvaro.ini")
        if settings:
            with open(self.ini_path, "w", newline="\r\n") as f:
                f.write("[Settings]\n")
                for key, value in settings.items():
                    f.write(f"{key}={value}\n")
        subprocess.run([os.path.join(TOOLS, "wine-prefix"), TEMPLATE], check=True)
        self.prefix = os.path.join(self.root, "prefix")
        # Other tests write and delete files in the template's temporary
        # folder while it is copied; the copy needs none of them.
        copy_live_prefix(TEMPLATE, self.prefix)
        self.xvfb, self.display = self._start_display()
        self.env = dict(os.environ, DISPLAY=self.display, WINEPREFIX=self.prefix,
                        WINEARCH="win32", WINEDEBUG="-all",
                        WINEDLLOVERRIDES="mscoree,mshtml=")
        # The prefix's wineserver stays up for the whole test: one that times
        # out between two programs can drop the next one's connection.
        subprocess.run(["wineserver", "-p"], env=self.env, stdout=subprocess.DEVNULL,
                       stderr=subprocess.DEVNULL)
        self.programs = []
        self.temp_dir = None
        if temp_folder:
            self.temp_dir = os.path.join(self.root, temp_folder)
            os.makedirs(self.temp_dir)
            self._set_user_variables({"TEMP": windows_path(self.temp_dir),
                                      "TMP": windows_path(self.temp_dir)})

    def _set_user_variables(self, variables):
        """Sets the user's environment in the prefix's registry, which every
        program started afterwards takes its TEMP and TMP from. The file is
        UTF-16, so that names in any script arrive whole."""
        lines = ["Windows Registry Editor Version 5.00", "", "[HKEY_CURRENT_USER\\Environment]"]
        for name, value in variables.items():
            lines.append('"%s"="%s"' % (name, value.replace("\\", "\\\\")))
        path = os.path.join(self.root, "environment.reg")
        with open(path, "w", encoding="utf-16", newline="\r\n") as f:
            f.write("\n".join(lines) + "\n")
        subprocess.run(["wine", "regedit", "/s", windows_path(path)], env=self.env, check=True,
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, timeout=120)

    @staticmethod
    def _start_display():
        for n in range(100, 200):
            lock = f"/tmp/.X{n}-lock"
            if os.path.exists(lock):
                continue
            proc = subprocess.Popen(["Xvfb", f":{n}", "-screen", "0", "1024x768x24",
                                     "-nolisten", "tcp"],
                                    stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)

            def ours():
                # Another test may have taken the same number a moment earlier.
                if proc.poll() is not None:
                    return "lost"
                try:
                    with open(lock) as f:
                        owner = int(f.read().strip() or 0)
                except (OSError, ValueError):
                    return None
                if owner != proc.pid:
                    return "lost"
                return "ours" if os.path.exists(f"/tmp/.X11-unix/X{n}") else None

            if wait_for(ours, 5) == "ours":
                return proc, f":{n}"
            proc.terminate()
            proc.wait()
        raise RuntimeError("no free X display")

    def swap_buttons(self):
        """Sets the mouse up for the left hand, as the mouse settings store it."""
        subprocess.run(["wine", "reg", "add", r"HKCU\Control Panel\Mouse", "/v",
                        "SwapMouseButtons", "/d", "1", "/f"], env=self.env, check=True,
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                       stdin=subprocess.DEVNULL, timeout=60)

    # -- the program

    def start(self, wait=True, minimised=False):
        """Starts zelvaro.exe from its folder; waits for its window. Minimised,
        the shell starts it as a shortcut set to run minimised does."""
        command = ["wine", "start", "/min", "zelvaro.exe"] if minimised else ["wine", "zelvaro.exe"]
        proc = subprocess.Popen(command, cwd=self.app_dir, env=self.env,
                                stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        self.programs.append(proc)
        if wait and not wait_for(self.client_rect, 30, 0.3):
            raise AssertionError("the main window did not appear")
        return proc

    def client_rect(self):
        """(x, y, w, h) of the main window's client area on the screen, or None."""
        out = self.probe("rect")
        if out.returncode != 0 or not out.stdout.strip():
            return None
        return tuple(int(v) for v in out.stdout.split())

    def ini(self):
        try:
            with open(self.ini_path) as f:
                return f.read()
        except FileNotFoundError:
            return ""

    def ini_values(self, text=None):
        values = {}
        for line in (self.ini() if text is None else text).splitlines():
            if "=" in line:
                key, value = line.split("=", 1)
                values[key.strip()] = value.strip()
        return values

    def cache_values(self):
        """The keys of the working copy in the temporary folder of temp_folder."""
        try:
            with open(os.path.join(self.temp_dir, "zelvaro-cache.ini")) as f:
                return self.ini_values(f.read())
        except FileNotFoundError:
            return {}

    # -- looking and driving

    # Wine's helper processes outlive the command and would hold a pipe open,
    # so the probe writes into a file.
    def probe(self, *args, timeout=60):
        proc = self.probe_async(*args)
        proc.wait(timeout=timeout)
        return proc.result()

    def probe_async(self, *args):
        """Starts the probe; .result() after it ends gives returncode and stdout."""
        out = tempfile.NamedTemporaryFile("w+", dir=self.root, delete=False)
        proc = subprocess.Popen(["wine", PROBE, *map(str, args)], env=self.env, stdout=out,
                                stderr=subprocess.DEVNULL, stdin=subprocess.DEVNULL)

        def result():
            proc.wait()
            out.seek(0)
            text = out.read()
            out.close()
            os.unlink(out.name)
            return subprocess.CompletedProcess(proc.args, proc.returncode, text, "")

        def lines():
            out.flush()
            with open(out.name) as f:
                return f.read().split()

        proc.result = result
        proc.lines = lines
        return proc

    def xdo(self, *args):
        return subprocess.run(["xdotool", *map(str, args)], env=self.env,
                              capture_output=True, text=True, timeout=30)

    def press(self, window, key):
        """Gives an X window the keyboard and presses a key there."""
        self.xdo("windowfocus", "--sync", window)
        self.xdo("key", "--window", window, key)

    def hold(self, window, key, seconds):
        """Gives an X window the keyboard and holds a key down there."""
        self.xdo("windowfocus", "--sync", window)
        self.xdo("keydown", "--window", window, key)
        time.sleep(seconds)
        self.xdo("keyup", "--window", window, key)

    def click_client(self, x, y):
        """A left click at a point of the main window's client area."""
        cx, cy, _, _ = self.client_rect()
        self.move_pointer(cx + x, cy + y)
        self.xdo("click", 1)

    def move_pointer(self, x, y):
        # --sync waits for a motion, which never comes when the pointer is there.
        if self.pointer() != (x, y):
            self.xdo("mousemove", "--sync", x, y)

    def pointer(self):
        out = self.xdo("getmouselocation").stdout.split()
        return int(out[0].split(":")[1]), int(out[1].split(":")[1])

    def x_windows(self, name):
        out = self.xdo("search", "--name", name).stdout.split()
        return [int(w) for w in out]

    def screenshot(self, path=None):
        path = path or os.path.join(self.root, f"shot-{time.monotonic_ns()}.png")
        subprocess.run(["import", "-display", self.display, "-window", "root", path],
                       check=True, timeout=30)
        return path

    def pixels(self, path, x, y, w, h):
        """The RGB triples of a screen rectangle of a screenshot, row by row."""
        out = subprocess.run(["convert", path, "-crop", f"{w}x{h}+{x}+{y}", "+repage",
                              "-depth", "8", "rgb:-"], capture_output=True, check=True).stdout
        return [tuple(out[i:i + 3]) for i in range(0, len(out), 3)]

    def close(self):
        for proc in self.programs:
            if proc.poll() is None:
                proc.kill()
        subprocess.run(["wineserver", "-k"], env=self.env, stdout=subprocess.DEVNULL,
                       stderr=subprocess.DEVNULL)
        # SIGTERM lets Xvfb remove its lock file; a killed one leaves it behind.
        self.xvfb.terminate()
        self.xvfb.wait()
        shutil.rmtree(self.root, ignore_errors=True)


class WorldTest(unittest.TestCase):
    """A test case with a fresh World per test; `settings` seeds the ini file."""

    settings = None

    def setUp(self):
        self.world = World(self.settings_for(self._testMethodName), **self.world_options())
        self.addCleanup(self.world.close)

    def settings_for(self, test_name):
        return self.settings

    def world_options(self):
        """Further arguments of World for every test of the class."""
        return {}
