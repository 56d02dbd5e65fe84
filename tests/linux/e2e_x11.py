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

    def press_times(self):
        """The server's time of each button press, in milliseconds."""
        return [int(line.split()[1]) for line in self.lines() if line.startswith("at ")]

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

    def run_program(self, *args):
        """A start of the program that is expected to end by itself."""
        return subprocess.run([PROGRAM, *args], env=env(XDG_CONFIG_HOME=self.config,
                                                        XDG_RUNTIME_DIR=self.runtime),
                              timeout=20, capture_output=True, text=True)

    def start(self, *args):
        p = subprocess.Popen([PROGRAM, *args], env=env(XDG_CONFIG_HOME=self.config,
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

    def bar_button(self, index):
        """The centre of the click bar's button (0 Left to 4 Pause) on the screen."""
        found = []

        def bar():
            found[:] = xdotool("search", "--onlyvisible", "--name", "^Zelvaro clicks$").split()
            return found

        self.assertTrue(wait_for(bar, 5), "no click bar")
        geometry = dict(line.split("=") for line in
                        xdotool("getwindowgeometry", "--shell", found[0]).split())
        x, y = int(geometry["X"]), int(geometry["Y"])
        w, h = int(geometry["WIDTH"]), int(geometry["HEIGHT"])
        return x + w * (2 * index + 1) // 10, y + h // 2

    def test_a_dwell_on_the_bars_right_then_a_rest_on_the_target_is_one_right_click(self):
        self.store(CHK1="1", CLICKBAR="1", AUTOcLICKTIME="300")
        t = self.target(x=100, y=300)
        self.start()
        before = self.stored()
        right = self.bar_button(2)
        xdotool("mousemove", str(right[0]), str(right[1]))
        # The rest on the bar clicks its button: the next click is a right one.
        time.sleep(1.0)
        xdotool("mousemove", str(t.centre[0]), str(t.centre[1]))
        self.assertTrue(wait_for(lambda: t.count("button 3") == 1, 5), t.lines())
        self.assertEqual(t.count("button 1"), 0, t.lines())
        # The rest after it is a primary click again.
        xdotool("mousemove", str(t.centre[0] + 30), str(t.centre[1] + 30))
        self.assertTrue(wait_for(lambda: t.count("button 1") == 1, 5), t.lines())
        self.assertEqual(t.count("button 3"), 1)
        # Pause on the bar: a rest on the target clicks nothing; Pause again resumes.
        pause = self.bar_button(4)
        xdotool("mousemove", str(pause[0]), str(pause[1]))
        time.sleep(1.0)
        xdotool("mousemove", str(t.centre[0] - 30), str(t.centre[1] - 30))
        time.sleep(1.2)
        self.assertEqual(t.count("button 1"), 1, t.lines())
        xdotool("mousemove", str(pause[0] - 2), str(pause[1]))
        time.sleep(1.0)
        xdotool("mousemove", str(t.centre[0]), str(t.centre[1]))
        self.assertTrue(wait_for(lambda: t.count("button 1") == 2, 5), t.lines())
        # The bar was never moved: the file is what it was.
        self.assertEqual(self.stored(), before)

    def test_the_ring_shows_during_a_rest_and_the_click_passes_through_it(self):
        self.store(CHK1="1", DWELLRING="1", AUTOcLICKTIME="1000")
        t = self.target()
        self.start()

        def ring():
            return subprocess.run(["xdotool", "search", "--onlyvisible", "--name",
                                   "^Zelvaro ring$"], env=env(), capture_output=True,
                                  text=True).stdout.split()

        xdotool("mousemove", str(t.centre[0]), str(t.centre[1]))
        time.sleep(0.3)
        found = ring()
        self.assertTrue(found, "no ring during the rest")
        # Around the pointer.
        geometry = dict(line.split("=") for line in
                        xdotool("getwindowgeometry", "--shell", found[0]).split())
        self.assertEqual(int(geometry["X"]) + int(geometry["WIDTH"]) // 2, t.centre[0])
        self.assertEqual(int(geometry["Y"]) + int(geometry["HEIGHT"]) // 2, t.centre[1])
        subprocess.run(["import", "-display", display, "-window", "root",
                        os.path.join(OUT, "zelvaro_x11_ring.png")], check=True)
        # The click under the ring reaches the window below it; then the ring goes.
        self.assertTrue(wait_for(lambda: t.count("button 1") == 1, 5), t.lines())
        self.assertTrue(wait_for(lambda: ring() == [], 2), "the ring stayed after the click")

    def test_a_limit_of_five_at_100_ms_gives_five_clicks_that_far_apart_and_then_none(self):
        self.store(CHK3="1", ACINTERVAL="100", ACLIMIT="5")
        t = self.target()
        self.start()
        xdotool("mousemove", str(t.centre[0]), str(t.centre[1]))
        hold("F10")
        self.assertTrue(wait_for(lambda: t.count("button 1") >= 5, 5), t.lines())
        time.sleep(0.8)
        self.assertEqual(t.count("button 1"), 5)
        times = t.press_times()
        gaps = [b - a for a, b in zip(times, times[1:])]
        self.assertEqual(len(gaps), 4)
        for gap in gaps:
            self.assertTrue(80 <= gap <= 140, gaps)
        # The next press starts a count of five again.
        hold("F10")
        self.assertTrue(wait_for(lambda: t.count("button 1") >= 10, 5), t.lines())
        time.sleep(0.8)
        self.assertEqual(t.count("button 1"), 10)

    def test_each_button_and_a_spread(self):
        for button, seen in (("1", "button 3"), ("2", "button 2")):
            with self.subTest(button=button):
                self.store(CHK3="1", ACBUTTON=button, ACJITTER="50", ACINTERVAL="60",
                           ACLIMIT="8")
                t = self.target()
                p = self.start()
                xdotool("mousemove", str(t.centre[0]), str(t.centre[1]))
                hold("F10")
                self.assertTrue(wait_for(lambda: t.count(seen) >= 8, 5), t.lines())
                self.assertEqual(t.count("button 1"), 0)
                p.kill()
                p.wait()
                self.processes.remove(p)
                t.close()
                self.targets.remove(t)

    def test_another_key_toggles_and_f10_reaches_the_program_in_front(self):
        self.store(CHK3="1", ACKEY="Ctrl+Alt+K")
        t = self.target()
        self.start()
        self.focus_target(t)
        hold("F10")
        self.assertTrue(wait_for(lambda: t.count("key F10") == 1, 3), t.lines())
        time.sleep(0.3)
        self.assertEqual(t.count("button 1"), 0)
        for length in (0.1, 0.4):
            before = t.count("button 1")
            hold("ctrl+alt+k", length)
            self.assertTrue(wait_for(lambda: t.count("button 1") >= before + 3, 3), t.lines())
            hold("ctrl+alt+k", length)
            time.sleep(0.3)
            stopped = t.count("button 1")
            time.sleep(0.5)
            self.assertEqual(t.count("button 1"), stopped)
        # The chord never reached the target; K alone does, and toggles nothing.
        self.assertEqual(t.count("key k"), 0)
        clicks = t.count("button 1")
        hold("k")
        self.assertTrue(wait_for(lambda: t.count("key k") == 1, 3), t.lines())
        time.sleep(0.4)
        self.assertEqual(t.count("button 1"), clicks)

    def test_dwell_toggle_from_a_second_process_selects_then_clears_the_box(self):
        self.start()
        for expected in ("CHK1=1", "CHK1=0"):
            second = self.run_program("--dwell=toggle")
            self.assertEqual(second.returncode, 0, second.stderr)
            self.assertTrue(wait_for(lambda: expected in self.stored()), self.stored())
        self.assertIsNone(self.processes[0].poll())

    def test_with_no_copy_running_a_request_starts_one_with_the_box_selected(self):
        t = self.target()
        self.start("--autoclick=on")
        self.assertTrue(wait_for(lambda: "CHK3=1" in self.stored()), self.stored())
        xdotool("mousemove", str(t.centre[0]), str(t.centre[1]))
        hold("F10")
        self.assertTrue(wait_for(lambda: t.count("button 1") >= 3, 3), t.lines())

    def test_an_unknown_argument_ends_with_status_2_and_changes_nothing(self):
        self.store(CHK1="1")
        self.start()
        self.assertTrue(wait_for(lambda: "AUTOcLICKTIME" in self.stored()), self.stored())
        before = self.stored()
        for args in (("--dwell=maybe",), ("--frobnicate",), ("--dwell=on", "--autoclick=on")):
            second = self.run_program(*args)
            self.assertEqual(second.returncode, 2, args)
            self.assertEqual(len(second.stderr.strip().split("\n")), 1, second.stderr)
        time.sleep(0.3)
        self.assertEqual(self.stored(), before)

    def test_screenshot_at_96_dpi(self):
        self.start()
        path = os.path.join(OUT, "zelvaro_x11.png")
        subprocess.run(["import", "-display", display, "-window", "root", path], check=True)
        self.assertTrue(os.path.getsize(path) > 0)


if __name__ == "__main__":
    unittest.main()
