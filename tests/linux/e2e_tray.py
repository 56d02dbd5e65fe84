"""The tray end to end on a private Xvfb display with a window manager
(openbox): the real binary minimised to an XEmbed tray (trayer) and to a
StatusNotifierItem host on a private session bus (sni_host.py), brought back
by a double click, an activation or the icon's menu; with no tray the window
stays on the taskbar; a host that starts after the program, or leaves and
comes back, gets the icon."""
import os
import queue
import shutil
import subprocess
import tempfile
import threading
import time
import unittest

import e2e_x11
from e2e_x11 import PROGRAM, wait_for, xdotool

HOST = os.path.join(os.path.dirname(os.path.abspath(__file__)), "sni_host.py")


def setUpModule():
    e2e_x11.setUpModule()
    manager = subprocess.Popen(["openbox"], env=e2e_x11.env(), stdout=subprocess.DEVNULL,
                               stderr=subprocess.DEVNULL)
    # Ended before the display, which was registered first.
    unittest.addModuleCleanup(e2e_x11.stop, manager)
    assert wait_for(lambda: "_NET_SUPPORTING_WM_CHECK(WINDOW)" in root_property(
        "_NET_SUPPORTING_WM_CHECK")), "no window manager"


def x(*args):
    return subprocess.run(args, env=e2e_x11.env(), capture_output=True, text=True).stdout


def root_property(name):
    return x("xprop", "-root", name)


def on_taskbar(window):
    """Whether the window manager lists the window (a taskbar shows those)."""
    listed = root_property("_NET_CLIENT_LIST").split("#")[-1]
    return window in {int(w, 16) for w in listed.replace(",", " ").split() if w.startswith("0x")}


def viewable(window):
    return "IsViewable" in x("xwininfo", "-id", str(window))


def iconic(window):
    return "window state: Iconic" in x("xprop", "-id", str(window), "WM_STATE")


def hold(*keys):
    for key in keys:
        xdotool("keydown", key)
        time.sleep(0.15)
        xdotool("keyup", key)
        time.sleep(0.1)


class Host:
    """sni_host.py running, its answers read as they come."""

    def __init__(self, process):
        self.process = process
        self.lines = queue.Queue()
        threading.Thread(target=self.read, daemon=True).start()

    def read(self):
        for line in self.process.stdout:
            self.lines.put(line.strip())

    def next_line(self, seconds=10):
        try:
            return self.lines.get(timeout=seconds)
        except queue.Empty:
            return "(nothing)"

    def kill(self):
        self.process.kill()
        self.process.wait()


class TrayTest(unittest.TestCase):
    def setUp(self):
        self.folder = tempfile.mkdtemp(prefix="zelvaro-tray-")
        self.runtime = os.path.join(self.folder, "run")
        os.makedirs(self.runtime, mode=0o700)
        self.processes = []
        self.bus = None
        xdotool("mousemove", "500", "700")

    def tearDown(self):
        for p in reversed(self.processes):
            if p.stdin:
                p.stdin.close()
            if p.poll() is None and p.args[0] != "dbus-run-session":
                p.kill()
            p.wait(10)
        shutil.rmtree(self.folder, ignore_errors=True)

    def env(self):
        e = e2e_x11.env(XDG_CONFIG_HOME=os.path.join(self.folder, "config"),
                        XDG_RUNTIME_DIR=self.runtime)
        e.pop("DBUS_SESSION_BUS_ADDRESS", None)
        if self.bus:
            e["DBUS_SESSION_BUS_ADDRESS"] = self.bus
        return e

    def spawn(self, args, **kwargs):
        p = subprocess.Popen(args, env=self.env(), **kwargs)
        self.processes.append(p)
        return p

    def private_bus(self):
        """A session bus of the test's own, as dbus-run-session makes one."""
        address = os.path.join(self.folder, "bus")
        # The bus lasts while its child reads: closing that input ends it all.
        self.spawn(["dbus-run-session", "--", "sh", "-c",
                    f'echo "$DBUS_SESSION_BUS_ADDRESS" >{address}.new && mv {address}.new '
                    f'{address} && exec cat >/dev/null'], stdin=subprocess.PIPE,
                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        self.assertTrue(wait_for(lambda: os.path.exists(address)))
        with open(address) as f:
            self.bus = f.read().strip()

    def tray(self):
        self.spawn(["trayer", "--edge", "top", "--align", "right", "--widthtype", "request",
                    "--height", "32"], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        self.assertTrue(wait_for(lambda: "window id #" in x(
            "xprop", "-root", "-notype", "_NET_SUPPORTING_WM_CHECK") and x(
            "xdotool", "search", "--class", "trayer").strip()))
        # The tray owns its selection once its panel is up.
        time.sleep(0.5)

    def start(self):
        self.program = self.spawn([PROGRAM], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        found = []

        def window():
            ids = x("xdotool", "search", "--onlyvisible", "--name", "^Zelvaro$").split()
            found[:] = [int(w) for w in ids if on_taskbar(int(w))]
            return found

        self.assertTrue(wait_for(window), "the window did not appear")
        self.window = found[0]
        time.sleep(0.3)

    def minimise(self):
        xdotool("windowminimize", str(self.window))

    def stored(self):
        try:
            with open(os.path.join(self.folder, "config", "zelvaro", "zelvaro.ini"), "rb") as f:
                return f.read().decode()
        except OSError:
            return ""

    def hidden_in_tray(self):
        return not viewable(self.window) and not on_taskbar(self.window)

    def shown(self):
        return viewable(self.window) and on_taskbar(self.window) and not iconic(self.window)

    def tray_icon(self):
        """The icon's window inside the XEmbed tray: (centre x, centre y), or None."""
        for w in x("xdotool", "search", "--onlyvisible", "--class", "zelvaro").split():
            if x("xdotool", "getwindowname", w).strip() != "zelvaro":
                continue
            g = dict(line.split("=") for line in
                     x("xdotool", "getwindowgeometry", "--shell", w).split())
            if int(g["WIDTH"]) <= 48:
                return int(g["X"]) + int(g["WIDTH"]) // 2, int(g["Y"]) + int(g["HEIGHT"]) // 2
        return None

    def question(self):
        """The quit question's window, or None: a window of the program's own
        beside the main window, which stays where it was."""
        for w in x("xdotool", "search", "--onlyvisible", "--name", "^Zelvaro$").split():
            if int(w) != self.window:
                return int(w)
        return None

    def answer_the_quit_question(self, key):
        self.assertTrue(wait_for(lambda: self.question() is not None, 5), "no quit question")
        time.sleep(0.5)
        self.assertIsNone(self.program.poll(), "ended before the question was answered")
        self.assertTrue(self.hidden_in_tray(), "the question brought the window back")
        hold(key)

    def answer_the_quit_question_yes(self):
        self.answer_the_quit_question("Return")
        self.assertEqual(self.program.wait(10), 0)

    def answer_the_quit_question_no(self):
        self.answer_the_quit_question("Escape")
        self.assertTrue(wait_for(lambda: self.question() is None, 5))
        time.sleep(0.5)
        self.assertIsNone(self.program.poll(), "a No ended the program")
        self.assertTrue(self.hidden_in_tray(), "a No brought the window back")

    def test_minimise_to_an_xembed_tray_and_back_by_a_double_click(self):
        self.tray()
        self.start()
        self.minimise()
        self.assertTrue(wait_for(self.hidden_in_tray, 5))
        self.assertTrue(wait_for(lambda: self.tray_icon() is not None, 5), "no icon in the tray")
        at = self.tray_icon()
        xdotool("mousemove", str(at[0]), str(at[1]))
        # One click of either button keeps the window in the tray.
        xdotool("click", "1")
        time.sleep(1.0)
        self.assertTrue(self.hidden_in_tray())
        xdotool("click", "--repeat", "2", "--delay", "80", "1")
        self.assertTrue(wait_for(self.shown, 5))
        self.assertTrue(wait_for(lambda: self.tray_icon() is None, 5), "the icon stayed")
        # Minimising again puts the icon back.
        self.minimise()
        self.assertTrue(wait_for(lambda: self.hidden_in_tray() and self.tray_icon(), 5))

    def test_a_second_start_shows_the_window_from_the_tray_and_ends(self):
        self.tray()
        self.start()
        self.minimise()
        self.assertTrue(wait_for(lambda: self.hidden_in_tray() and self.tray_icon(), 5))
        second = subprocess.run([PROGRAM], env=self.env(), stdout=subprocess.DEVNULL,
                                stderr=subprocess.DEVNULL, timeout=20)
        self.assertEqual(second.returncode, 0)
        self.assertTrue(wait_for(self.shown, 5), "the running copy stayed in the tray")
        self.assertTrue(wait_for(lambda: self.tray_icon() is None, 5), "the icon stayed")
        self.assertIsNone(self.program.poll())

    def test_a_second_start_shows_the_window_through_a_long_runtime_folder(self):
        # 150 bytes: too long a path for a socket file's address.
        self.runtime = os.path.join(self.folder, "r" * (150 - len(self.folder) - 1))
        self.assertEqual(len(self.runtime), 150)
        os.makedirs(self.runtime, mode=0o700)
        self.test_a_second_start_shows_the_window_from_the_tray_and_ends()

    def test_the_xembed_icons_menu_restores_and_quits(self):
        self.tray()
        self.start()
        self.minimise()
        self.assertTrue(wait_for(lambda: self.tray_icon() is not None, 5))
        at = self.tray_icon()
        xdotool("mousemove", str(at[0]), str(at[1]))
        xdotool("click", "3")
        time.sleep(0.5)
        self.assertTrue(self.hidden_in_tray(), "a right click alone restored the window")
        hold("Down", "Return")  # Restore
        self.assertTrue(wait_for(self.shown, 5))
        self.minimise()
        self.assertTrue(wait_for(lambda: self.tray_icon() is not None, 5))
        for answer in (self.answer_the_quit_question_no, self.answer_the_quit_question_yes):
            xdotool("click", "3")
            time.sleep(0.5)
            hold("Down", "Down", "Down", "Down", "Down", "Return")  # Quit
            answer()

    def test_without_a_tray_the_minimised_window_stays_on_the_taskbar(self):
        self.private_bus()  # a bus without a watcher, as on a plain X desktop
        self.start()
        self.minimise()
        self.assertTrue(wait_for(lambda: iconic(self.window), 5))
        time.sleep(1.0)
        self.assertTrue(on_taskbar(self.window))
        self.assertTrue(iconic(self.window))

    def host(self):
        h = Host(self.spawn(["/usr/bin/python3", HOST], stdin=subprocess.PIPE,
                            stdout=subprocess.PIPE, text=True, bufsize=1))
        self.expect(h, "watching")
        return h

    def expect(self, host, prefix):
        line = host.next_line()
        self.assertTrue(line.startswith(prefix), f"{line!r}, not {prefix}")
        return line

    def tell(self, host, command):
        host.process.stdin.write(command + "\n")
        host.process.stdin.flush()

    def test_minimise_to_a_status_notifier_host_and_back_by_activation_or_menu(self):
        self.private_bus()
        h = self.host()
        self.start()
        self.minimise()
        self.expect(h, "registered ")
        self.assertTrue(wait_for(self.hidden_in_tray, 5))
        self.tell(h, "activate")
        self.expect(h, "activated ")
        self.assertTrue(wait_for(self.shown, 5))
        # The icon leaves with the window's return.
        self.expect(h, "unregistered ")
        self.minimise()
        self.expect(h, "registered ")
        self.assertTrue(wait_for(self.hidden_in_tray, 5))
        # The dwell click's item selects its box and saves it; the window
        # stays in the tray and the next menu shows the mark.
        self.tell(h, "menu Dwell click")
        self.assertEqual(self.expect(h, "menu "),
                         "menu Restore,Accelerator,Dwell click,Auto-click,Quit")
        self.expect(h, "clicked Dwell click")
        self.assertTrue(wait_for(lambda: "CHK1=1" in self.stored(), 5), self.stored())
        self.assertTrue(self.hidden_in_tray())
        self.tell(h, "menu Restore")
        self.assertEqual(self.expect(h, "menu "),
                         "menu Restore,Accelerator,Dwell click[x],Auto-click,Quit")
        self.expect(h, "clicked Restore")
        self.assertTrue(wait_for(self.shown, 5))
        self.expect(h, "unregistered ")
        self.minimise()
        self.expect(h, "registered ")
        for answer in (self.answer_the_quit_question_no, self.answer_the_quit_question_yes):
            self.tell(h, "menu Quit")
            self.expect(h, "menu ")
            self.expect(h, "clicked Quit")
            answer()

    def test_a_host_that_comes_after_the_program_takes_the_icon(self):
        # At sign-in the program may start before the panel does.
        self.private_bus()
        self.start()
        h = self.host()
        self.minimise()
        self.expect(h, "registered ")
        self.assertTrue(wait_for(self.hidden_in_tray, 5), "the window stayed on the taskbar")
        self.tell(h, "activate")
        self.expect(h, "activated ")
        self.assertTrue(wait_for(self.shown, 5))

    def test_a_host_that_goes_and_comes_back_gets_the_icon_again(self):
        self.private_bus()
        first = self.host()
        self.start()
        self.minimise()
        self.expect(first, "registered ")
        self.assertTrue(wait_for(self.hidden_in_tray, 5))
        # The panel restarts: while no host is there the window waits on the
        # taskbar, where the user can still reach it.
        first.kill()
        self.assertTrue(wait_for(lambda: on_taskbar(self.window) and iconic(self.window), 5),
                        "the window stayed hidden with no tray to bring it back")
        second = self.host()
        self.expect(second, "registered ")
        self.assertTrue(wait_for(self.hidden_in_tray, 5), "the new host's tray was not used")
        self.tell(second, "activate")
        self.expect(second, "activated ")
        self.assertTrue(wait_for(self.shown, 5))

if __name__ == "__main__":
    unittest.main()
