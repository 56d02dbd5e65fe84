"""The Linux program end to end on a private Xvfb display: the real binary,
driven from outside with xdotool and watched through a target X window that
reports every button and key it gets."""
import os
import shutil
import subprocess
import tempfile
import time
import unittest

PROGRAM = os.environ.get("ZELVARO_PROGRAM", "")
TARGET = os.environ.get("ZELVARO_TARGET", "")
OUT = os.environ.get("ZELVARO_OUT", tempfile.gettempdir())
display = None
xvfb = None


def setUpModule():
    global display, xvfb
    read, write = os.pipe()
    xvfb = subprocess.Popen(
        ["Xvfb", "-displayfd", str(write), "-screen", "0", "1024x768x24", "-dpi", "96",
         "-noreset", "-nolisten", "tcp"],
        pass_fds=[write], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    unittest.addModuleCleanup(stop, xvfb)
    os.close(write)
    with os.fdopen(read) as f:
        display = ":" + f.readline().strip()


def stop(process):
    """Ends a process the module started; as a module cleanup it runs even
    when the module's set-up fails half-way."""
    process.terminate()
    process.wait()


def env(**extra):
    e = dict(os.environ, DISPLAY=display, XDG_SESSION_TYPE="x11", QT_QPA_PLATFORM="xcb")
    e.pop("WAYLAND_DISPLAY", None)
    # Never the machine's own session bus.
    e.pop("DBUS_SESSION_BUS_ADDRESS", None)
    e.update(extra)
    return e


def xdotool(*args):
    return subprocess.run(["xdotool", *args], env=env(), check=True, capture_output=True,
                          text=True).stdout


def pointer():
    out = xdotool("getmouselocation", "--shell")
    values = dict(line.split("=") for line in out.split())
    return int(values["X"]), int(values["Y"])


def hold(key, seconds=0.15):
    """The key held as a person presses it."""
    xdotool("keydown", key)
    time.sleep(seconds)
    xdotool("keyup", key)


def locks_on():
    """The lock keys that are on, as the server's keyboard state has them."""
    out = subprocess.run(["xset", "q"], env=env(), check=True, capture_output=True,
                         text=True).stdout
    return {name for name, label in (("Caps_Lock", "Caps Lock:"), ("Num_Lock", "Num Lock:"))
            if out.split(label)[1].split()[0] == "on"}


def set_locks(wanted):
    for key in ("Caps_Lock", "Num_Lock"):
        if (key in wanted) != (key in locks_on()):
            xdotool("key", key)
    assert wait_for(lambda: locks_on() == set(wanted)), locks_on()


def wait_for(condition, seconds=10.0):
    end = time.monotonic() + seconds
    while time.monotonic() < end:
        if condition():
            return True
        time.sleep(0.05)
    return False


class Target:
    """The X window at x, y that writes down what it receives."""

    def __init__(self, folder, x=500, y=300, w=300, h=300):
        self.log = os.path.join(folder, "target.log")
        self.centre = (x + w // 2, y + h // 2)
        self.file = open(self.log, "w")
        self.process = subprocess.Popen([TARGET, str(x), str(y), str(w), str(h)], env=env(),
                                        stdout=self.file)
        assert wait_for(lambda: "ready" in self.lines())

    def lines(self):
        with open(self.log) as f:
            return f.read().split("\n")

    def count(self, line):
        return self.lines().count(line)

    def close(self):
        self.process.terminate()
        self.process.wait()
        self.file.close()


class ProgramTest(unittest.TestCase):
    def setUp(self):
        self.folder = tempfile.mkdtemp(prefix="zelvaro-e2e-")
        self.config = os.path.join(self.folder, "config")
        self.runtime = os.path.join(self.folder, "run")
        os.makedirs(self.runtime, mode=0o700)
        self.processes = []
        self.targets = []
        xdotool("mousemove", "10", "700")

    def tearDown(self):
        set_locks(())
        for p in self.processes:
            p.kill()
            p.wait()
        for t in self.targets:
            t.close()
        subprocess.run(["xmodmap", "-e", "pointer = default"], env=env(), check=False)
        shutil.rmtree(self.folder, ignore_errors=True)

    @property
    def ini(self):
        return os.path.join(self.config, "zelvaro", "zelvaro.ini")

    def store(self, **keys):
        os.makedirs(os.path.dirname(self.ini), mode=0o700, exist_ok=True)
        with open(self.ini, "wb") as f:
            f.write(b"[Settings]\r\n")
            for key, value in keys.items():
                f.write(f"{key}={value}\r\n".encode())

    def start(self):
        p = subprocess.Popen([PROGRAM], env=env(XDG_CONFIG_HOME=self.config,
                                                XDG_RUNTIME_DIR=self.runtime),
                             stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        self.processes.append(p)
        socket = os.path.join(self.runtime, "zelvaro.socket")
        self.assertTrue(wait_for(lambda: os.path.exists(socket)), "the program did not start")
        # The window is up once the tab strip has been laid out.
        time.sleep(0.5)
        return p

    def target(self, **kwargs):
        t = Target(self.folder, **kwargs)
        self.targets.append(t)
        return t

    def stored(self):
        try:
            with open(self.ini, "rb") as f:
                return f.read().decode()
        except OSError:
            return ""

    def clear_box(self, tab, back_to):
        """Clicks the tab (its caption's centre at 96 DPI) and the check box
        at the top of its page, then goes straight back to the point, before
        a dwell click could fall on the window."""
        xdotool("mousemove", str(tab), "82", "click", "1", "sleep", "0.1",
                "mousemove", "26", "112", "click", "1",
                "mousemove", str(back_to[0]), str(back_to[1]))

    def focus_target(self, t):
        """Gives the keyboard to the target, as a click into it would."""
        xdotool("mousemove", str(t.centre[0]), str(t.centre[1]))
        out = xdotool("getmouselocation", "--shell")
        window = dict(line.split("=") for line in out.split())["WINDOW"]
        xdotool("windowfocus", "--sync", window)

    def test_settings_file_appears_with_the_windows_keys(self):
        self.start()
        self.assertTrue(wait_for(lambda: os.path.exists(self.ini)))
        with open(self.ini, "rb") as f:
            self.assertEqual(f.read(), b"[Settings]\r\nAUTOcLICKTIME=750\r\n")
        self.assertEqual(os.stat(os.path.dirname(self.ini)).st_mode & 0o777, 0o700)
        # A second start shows the first copy and ends by itself.
        second = subprocess.run([PROGRAM], env=env(XDG_CONFIG_HOME=self.config,
                                                   XDG_RUNTIME_DIR=self.runtime), timeout=20)
        self.assertEqual(second.returncode, 0)
        self.assertIsNone(self.processes[0].poll())

    def test_dwell_click_reaches_the_window_under_the_pointer(self):
        self.store(CHK1="1", AUTOcLICKTIME="300")
        t = self.target()
        self.start()
        xdotool("mousemove", str(t.centre[0]), str(t.centre[1]))
        self.assertTrue(wait_for(lambda: t.count("button 1") >= 1, 5), t.lines())
        # The pointer rests: one click, until it moves away.
        time.sleep(1.0)
        self.assertEqual(t.count("button 1"), 1)

    def test_left_handed_mapping_still_clicks_the_primary_button(self):
        subprocess.run(["xmodmap", "-e", "pointer = 3 2 1"], env=env(), check=True)
        self.store(CHK1="1", AUTOcLICKTIME="300")
        t = self.target()
        self.start()
        xdotool("mousemove", str(t.centre[0]), str(t.centre[1]))
        self.assertTrue(wait_for(lambda: t.count("button 1") >= 1, 5), t.lines())
        self.assertEqual(t.count("button 3"), 0)

    def test_accelerator_at_half_pushes_a_move_by_halves(self):
        self.store(CHK0="1", SPEED="50")
        xdotool("mousemove", "300", "600")
        self.start()
        xdotool("mousemove", "340", "600")
        # 40 pixels pushed 20, then 10, then 5; a move of 5 is no longer pushed.
        self.assertTrue(wait_for(lambda: pointer() == (375, 600), 3), pointer())
        time.sleep(0.3)
        self.assertEqual(pointer(), (375, 600))

    def test_f10_press_toggles_auto_click_once_and_never_reaches_the_target(self):
        self.store(CHK3="1")
        t = self.target()
        self.start()
        xdotool("mousemove", str(t.centre[0]), str(t.centre[1]))
        time.sleep(0.3)
        self.assertEqual(t.count("button 1"), 0)

        hold("F10")
        self.assertTrue(wait_for(lambda: t.count("button 1") >= 5, 3), t.lines())
        hold("F10")
        time.sleep(0.3)
        stopped = t.count("button 1")
        time.sleep(0.6)
        self.assertEqual(t.count("button 1"), stopped)
        self.assertEqual(t.count("key F10"), 0)

    def test_f10_is_taken_under_every_lock_and_given_back_once_the_box_is_cleared(self):
        self.store(CHK3="1")
        t = self.target()
        self.start()
        self.focus_target(t)
        for locks in (("Num_Lock",), ("Caps_Lock",), ("Num_Lock", "Caps_Lock")):
            set_locks(locks)
            before = t.count("button 1")
            hold("F10")
            self.assertTrue(wait_for(lambda: t.count("button 1") >= before + 3, 3),
                            (locks, t.lines()))
            hold("F10")
            time.sleep(0.3)
            stopped = t.count("button 1")
            time.sleep(0.5)
            self.assertEqual(t.count("button 1"), stopped, locks)
        self.assertEqual(t.count("key F10"), 0)

        set_locks(())
        self.clear_box(186, t.centre)
        self.assertTrue(wait_for(lambda: "CHK3=0" in self.stored()), self.stored())
        self.focus_target(t)
        clicks = t.count("button 1")
        for n, locks in enumerate(((), ("Num_Lock",), ("Num_Lock", "Caps_Lock")), 1):
            set_locks(locks)
            hold("F10")
            self.assertTrue(wait_for(lambda: t.count("key F10") == n, 3), (locks, t.lines()))
        self.assertEqual(t.count("button 1"), clicks)

    def test_clearing_the_dwell_box_stops_dwell_clicks(self):
        self.store(CHK1="1", AUTOcLICKTIME="500")
        t = self.target()
        self.start()
        xdotool("mousemove", str(t.centre[0]), str(t.centre[1]))
        self.assertTrue(wait_for(lambda: t.count("button 1") == 1, 5), t.lines())
        self.clear_box(117, (t.centre[0] + 20, t.centre[1] + 20))
        self.assertTrue(wait_for(lambda: "CHK1=0" in self.stored()), self.stored())
        # Three times the delay at rest over the target: no click.
        time.sleep(1.5)
        self.assertEqual(t.count("button 1"), 1)

    def test_screenshot_at_96_dpi(self):
        self.start()
        path = os.path.join(OUT, "zelvaro_x11.png")
        subprocess.run(["import", "-display", display, "-window", "root", path], check=True)
        self.assertTrue(os.path.getsize(path) > 0)


if __name__ == "__main__":
    unittest.main()
