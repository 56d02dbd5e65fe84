"""The tray icon of the real program under Wine, with a real notification-area
host (trayer, an XEmbed tray) on the test's own display: the icon is the X
window that Wine's explorer.exe docks into the host, and it is clicked there."""

import os
import subprocess
import tempfile
import time
import unittest

from harness import PROBE, WorldTest, wait_for, windows_path

TRAY_PROBE = os.environ.get("ZELVARO_TRAY_PROBE") or os.path.join(
    os.path.dirname(PROBE), "zelvaro_tray_probe.exe")

LAUNCH = os.environ.get("ZELVARO_LAUNCH") or os.path.join(
    os.path.dirname(PROBE), "zelvaro_launch.exe")

TRAYER = ["trayer", "--edge", "top", "--widthtype", "pixel", "--width", "200",
          "--height", "32", "--SetDockType", "false", "--SetPartialStrut", "false",
          "--transparent", "false"]

SHOWN = "1 0"       # visible, not minimised
IN_TRAY = "0 1"     # hidden, minimised
# Longer than the double-click time, so that two actions never pair up.
SETTLE = 1.0


class TrayE2E(WorldTest):
    def setUp(self):
        super().setUp()
        self.host = None
        self.addCleanup(self.stop_host)

    # -- the notification-area host

    def start_host(self):
        # A loaded machine can take a while to start the host, and now and
        # then trayer never shows its window (once in a 2-core run); it is
        # then stopped and started again, three tries in all.
        for _ in range(3):
            self.host = subprocess.Popen(TRAYER, env=self.world.env, stdout=subprocess.DEVNULL,
                                         stderr=subprocess.DEVNULL)
            shown = wait_for(lambda: self.host.poll() is not None or
                             self.world.xdo("search", "--class", "trayer").stdout, 20)
            if shown and self.host.poll() is None:
                return
            self.stop_host()
        self.fail("trayer did not start")

    def stop_host(self):
        if self.host and self.host.poll() is None:
            self.host.terminate()
            self.host.wait(timeout=10)
        self.host = None

    def icons(self):
        """The X windows of the icons docked in the host (tool tips and Wine's
        own tray window sit on the root window and are left out)."""
        found = self.world.xdo("search", "--onlyvisible", "--class", "explorer.exe").stdout
        return [w for w in map(int, found.split()) if self._docked(w)]

    def _docked(self, window):
        out = subprocess.run(["xwininfo", "-id", str(window), "-children"], env=self.world.env,
                             capture_output=True, text=True, timeout=30).stdout
        ids = {}
        for line in out.splitlines():
            for key in ("Root window id:", "Parent window id:"):
                if key in line:
                    ids[key] = line.split(key)[1].split()[0]
        return len(ids) == 2 and ids["Root window id:"] != ids["Parent window id:"]

    def one_icon(self):
        """Waits for exactly one docked icon, and for it to stay the only one."""
        self.assertTrue(wait_for(lambda: len(self.icons()) == 1, 15),
                        f"docked icons: {self.icons()}")
        time.sleep(SETTLE)
        icons = self.icons()
        self.assertEqual(len(icons), 1, f"docked icons: {icons}")
        return icons[0]

    # -- the program

    def tray_probe(self, command):
        """(exit code, printed text); the text goes through a file because
        Wine's helper processes would keep a pipe open after the probe ends."""
        with tempfile.TemporaryFile("w+", dir=self.world.root) as out:
            proc = subprocess.run(["wine", TRAY_PROBE, command], env=self.world.env, stdout=out,
                                  stderr=subprocess.DEVNULL, stdin=subprocess.DEVNULL,
                                  timeout=60)
            out.seek(0)
            return proc.returncode, out.read().strip()

    def state(self):
        return self.tray_probe("state")[1]

    def minimise(self):
        self.assertEqual(self.tray_probe("minimise")[0], 0)
        self.assertTrue(wait_for(lambda: self.state() == IN_TRAY, 10), self.state())

    def on_icon(self, icon, *actions):
        self.world.xdo("mousemove", "--window", icon, 10, 15, *actions)

    def double_click(self, icon):
        self.on_icon(icon, "click", "--repeat", 2, "--delay", 80, 1)

    def hold(self, key):
        """A key pressed as a person presses it, held for 150 ms."""
        self.world.xdo("keydown", key)
        time.sleep(0.15)
        self.world.xdo("keyup", key)

    def menu_shows(self):
        return self.tray_probe("menu")[1] == "1"

    def start_minimised(self):
        self.start_host()
        self.world.start()
        self.assertTrue(wait_for(self.world.ini, 10), "no settings file at start")
        self.assertEqual(self.icons(), [])
        os.remove(self.world.ini_path)
        self.minimise()
        return self.one_icon()

    # -- the tests

    def test_tray_minimise_double_click_and_again(self):
        icon = self.start_minimised()
        # The copy is flushed to disk, which can take a while on a busy machine.
        self.assertTrue(wait_for(lambda: "[Settings]" in self.world.ini(), 10),
                        "minimising did not refresh the file beside the program")
        # Resting on the icon shows its tip, the product name.
        self.on_icon(icon)
        self.assertEqual(wait_for(lambda: self.tray_probe("tips")[1], 10), "[Zelvaro]")

        ignored = {
            "move": (),
            "left click": ("click", 1),
            "middle click": ("click", 2),
        }
        for name, actions in ignored.items():
            with self.subTest(action=name):
                self.on_icon(icon, *actions)
                time.sleep(SETTLE)
                self.assertEqual(self.state(), IN_TRAY)
                self.assertEqual(self.icons(), [icon])

        self.double_click(icon)
        self.assertTrue(wait_for(lambda: self.state() == SHOWN, 10), self.state())
        self.assertTrue(wait_for(lambda: self.icons() == [], 10), self.icons())

        self.minimise()
        self.one_icon()

    def test_tray_started_minimised_goes_straight_to_the_tray(self):
        # The show command the shell starts the program with reaches its window.
        self.start_host()
        self.world.start(wait=False, minimised=True)
        self.assertTrue(wait_for(self.world.ini, 30), "no settings file at start")
        icon = self.one_icon()
        self.assertTrue(wait_for(lambda: self.state() == IN_TRAY, 10), self.state())
        self.double_click(icon)
        self.assertTrue(wait_for(lambda: self.state() == SHOWN, 10), self.state())

    def test_tray_started_with_no_show_command_shows_the_window(self):
        # A parent that fills in only the size of the start-up information
        # hands over a zero show command, which is also SW_HIDE: the window
        # must come up shown all the same, not hidden with no icon.
        self.start_host()
        program = windows_path(os.path.join(self.world.app_dir, "zelvaro.exe"))
        launcher = subprocess.run(["wine", LAUNCH, program], env=self.world.env,
                                  stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                                  stdin=subprocess.DEVNULL, timeout=60)
        self.assertEqual(launcher.returncode, 0)
        self.assertTrue(wait_for(self.world.ini, 30), "no settings file at start")
        self.assertTrue(wait_for(lambda: self.state() == SHOWN, 10), self.state())
        self.assertEqual(self.icons(), [])

    def test_tray_host_restart_brings_the_icon_back(self):
        self.start_minimised()

        self.stop_host()
        self.assertTrue(wait_for(lambda: self.icons() == [], 10), self.icons())
        self.start_host()
        # Wine keeps the icons itself and docks them into the new host, which
        # a restarted shell does not: it starts with none. So the icon is taken
        # away first, and only the program's own add can bring it back.
        self.one_icon()
        self.assertEqual(self.tray_probe("forget")[0], 0)
        self.assertTrue(wait_for(lambda: self.icons() == [], 10), self.icons())
        # Wine does not tell programs that the area came back; a shell would.
        self.assertEqual(self.tray_probe("taskbar-created")[0], 0)

        icon = self.one_icon()
        self.assertEqual(self.state(), IN_TRAY)
        self.double_click(icon)
        self.assertTrue(wait_for(lambda: self.state() == SHOWN, 10), self.state())
        self.assertTrue(wait_for(lambda: self.icons() == [], 10), self.icons())

    def test_tray_right_click_opens_the_menu_whose_restore_brings_the_window_back(self):
        icon = self.start_minimised()
        # Escape closes the menu and leaves the window in the tray.
        self.on_icon(icon, "click", 3)
        self.assertTrue(wait_for(self.menu_shows, 10), "no menu on a right click")
        self.hold("Escape")
        self.assertTrue(wait_for(lambda: not self.menu_shows(), 10), "Escape left the menu open")
        time.sleep(SETTLE)
        self.assertEqual(self.state(), IN_TRAY)
        self.assertEqual(self.icons(), [icon])

        # Down goes to the first item, Restore, and Return chooses it.
        self.on_icon(icon, "click", 3)
        self.assertTrue(wait_for(self.menu_shows, 10), "no menu on a right click")
        self.hold("Down")
        self.hold("Return")
        self.assertTrue(wait_for(lambda: self.state() == SHOWN, 10), self.state())
        self.assertTrue(wait_for(lambda: self.icons() == [], 10), self.icons())
        self.assertFalse(self.menu_shows())

    def test_tray_menus_quit_asks_the_question_over_the_tray_and_no_keeps_it_there(self):
        icon = self.start_minimised()
        program = self.world.programs[0]
        before = set(self.world.x_windows("^Zelvaro$"))
        for key in ("n", "Return"):
            with self.subTest(answer=key):
                # Quit is the fifth item, after Restore and the three boxes.
                self.on_icon(icon, "click", 3)
                self.assertTrue(wait_for(self.menu_shows, 10), "no menu on a right click")
                for _ in range(5):
                    self.hold("Down")
                self.hold("Return")
                text = wait_for(lambda: self.world.probe("msgbox").stdout.strip(), 10)
                self.assertEqual(text, "Are you sure you want to quit Zelvaro?")
                self.assertEqual(self.state(), IN_TRAY, "the question brought the window back")
                box = wait_for(lambda: sorted(set(self.world.x_windows("^Zelvaro$")) - before),
                               10)
                self.assertTrue(box)
                self.world.press(box[-1], key)
            if key == "n":
                self.assertTrue(wait_for(lambda: self.world.probe("msgbox").returncode != 0, 10))
                time.sleep(SETTLE)
                self.assertIsNone(program.poll(), "No ended the program")
                self.assertEqual(self.state(), IN_TRAY)
                self.assertEqual(self.icons(), [icon])
        program.wait(timeout=15)
        self.assertEqual(program.returncode, 0)

    def test_tray_second_start_shows_the_window_and_ends(self):
        self.start_minimised()
        first = self.world.programs[0]
        second = self.world.start(wait=False)
        second.wait(timeout=30)
        self.assertEqual(second.returncode, 0)
        self.assertTrue(wait_for(lambda: self.state() == SHOWN, 10), self.state())
        self.assertTrue(wait_for(lambda: self.icons() == [], 10), self.icons())
        self.assertEqual(self.tray_probe("front")[1], "1", "the window is not in front")
        self.assertEqual(self.world.probe("windows").stdout.strip(), "1")
        self.assertIsNone(first.poll(), "the first copy ended")


if __name__ == "__main__":
    unittest.main()
