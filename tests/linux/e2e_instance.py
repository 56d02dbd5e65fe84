"""One running copy end to end on a private Xvfb display: the command line
read without a display, F10 handed to the running copy by
"zelvaro --press-f10", and the lock kept in a private folder whatever the
session's runtime folder is."""
import os
import shutil
import subprocess
import tempfile
import time
import unittest

import e2e_x11
from e2e_x11 import PROGRAM, Target, wait_for, xdotool

VERSION = os.environ.get("ZELVARO_VERSION", "")
# Someone else: a folder or file given this owner is another user's.
OTHER_USER = 54321


def setUpModule():
    # Its display and window manager end with the module's cleanups.
    e2e_x11.setUpModule()


class InstanceTest(unittest.TestCase):
    def setUp(self):
        self.folder = tempfile.mkdtemp(prefix="zelvaro-instance-")
        self.config = os.path.join(self.folder, "config")
        self.cache = os.path.join(self.folder, "cache")
        self.runtime = os.path.join(self.folder, "run")
        os.makedirs(self.runtime, mode=0o700)
        self.processes = []
        self.targets = []
        xdotool("mousemove", "10", "700")

    def tearDown(self):
        for p in self.processes:
            p.kill()
            p.wait()
            p.stderr.close()
        for t in self.targets:
            t.close()
        shutil.rmtree(self.folder, ignore_errors=True)

    def env(self, **extra):
        e = e2e_x11.env(XDG_CONFIG_HOME=self.config, XDG_RUNTIME_DIR=self.runtime,
                        XDG_CACHE_HOME=self.cache, **extra)
        if self.runtime is None:
            e.pop("XDG_RUNTIME_DIR")
        return e

    def run_program(self, *args, env=None):
        return subprocess.run([PROGRAM, *args], env=env or self.env(), capture_output=True,
                              text=True, timeout=20)

    def spawn(self):
        p = subprocess.Popen([PROGRAM], env=self.env(), stdout=subprocess.DEVNULL,
                             stderr=subprocess.PIPE, text=True)
        self.processes.append(p)
        return p

    def windows(self):
        out = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", "^Zelvaro$"],
                             env=self.env(), capture_output=True, text=True).stdout
        return out.split()

    # The settings file and its writing, as the other end-to-end tests have them.
    ini = e2e_x11.ProgramTest.ini
    store = e2e_x11.ProgramTest.store

    def test_the_command_line_answers_without_a_display(self):
        bare = {k: v for k, v in self.env().items()
                if k not in ("DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM")}
        entry = os.path.join(self.config, "autostart", "zelvaro.desktop")
        cases = [
            # arguments, status, what standard output starts with, what the error says
            (["--help"], 0, "Usage: zelvaro", None),
            (["--version"], 0, f"Zelvaro {VERSION}\n", None),
            (["--frobnicate"], 2, "", '"--frobnicate"'),
            (["--autostart=2"], 2, "", "--autostart"),
            (["--autostart"], 2, "", "--autostart"),
            (["extra"], 2, "", '"extra"'),
            (["--autostart=1"], 0, "", None),
            (["--autostart=0"], 0, "", None),
            # A plain start has nowhere to show the window, and says so.
            ([], 1, "", "no display"),
        ]
        for args, status, out, error in cases:
            with self.subTest(args=args):
                done = self.run_program(*args, env=bare)
                self.assertEqual(done.returncode, status, done.stderr)
                self.assertTrue(done.stdout.startswith(out), done.stdout)
                if not out:
                    self.assertEqual(done.stdout, "")
                if error is None:
                    self.assertEqual(done.stderr, "")
                else:
                    self.assertIn(error, done.stderr)
                    self.assertEqual(done.stderr.count("\n"), 1, done.stderr)
                self.assertEqual(os.path.exists(entry), args == ["--autostart=1"])
        self.assertEqual(self.windows(), [])

    def test_press_f10_command_starts_and_stops_auto_click(self):
        self.store(CHK3="1")
        t = Target(self.folder)
        self.targets.append(t)
        self.spawn()
        self.assertTrue(wait_for(lambda: self.windows()), "the window did not appear")
        time.sleep(0.5)
        xdotool("mousemove", str(t.centre[0]), str(t.centre[1]))
        time.sleep(0.3)
        self.assertEqual(t.count("button 1"), 0)
        self.assertEqual(self.run_program("--press-f10").returncode, 0)
        self.assertTrue(wait_for(lambda: t.count("button 1") >= 5, 3), t.lines())
        self.assertEqual(self.run_program("--press-f10").returncode, 0)
        time.sleep(0.3)
        stopped = t.count("button 1")
        time.sleep(0.6)
        self.assertEqual(t.count("button 1"), stopped)
        self.assertEqual(t.count("key F10"), 0)

    def check_one_copy_in_a_private_folder(self, reason):
        """Three starts at once: one copy runs, in the cache's private
        folder, says why in one line, and the others show it and end."""
        starts = [self.spawn() for _ in range(3)]
        self.assertTrue(wait_for(lambda: sum(p.poll() is None for p in starts) == 1, 15),
                        [p.poll() for p in starts])
        ended = [p for p in starts if p.poll() is not None]
        self.assertEqual([p.returncode for p in ended], [0, 0])
        running = next(p for p in starts if p.poll() is None)
        private = os.path.join(self.cache, "zelvaro")
        self.assertEqual(os.stat(private).st_mode & 0o777, 0o700)
        self.assertTrue(wait_for(lambda: os.path.exists(os.path.join(private, "zelvaro.socket"))))
        self.assertTrue(wait_for(lambda: len(self.windows()) == 1))
        # A later start finds it too, and the settings reach the file.
        self.assertEqual(self.run_program().returncode, 0)
        self.assertTrue(wait_for(lambda: os.path.exists(self.ini)))
        self.assertIsNone(running.poll())
        running.kill()
        running.wait()
        lines = running.stderr.read().splitlines()
        self.assertEqual(len([l for l in lines if l.startswith("zelvaro:")]), 1, lines)
        self.assertIn(reason, lines[0])
        self.assertIn(private, lines[0])

    @unittest.skipUnless(os.geteuid() == 0, "another user's files can only be made as root")
    def test_a_runtime_folder_of_another_user_gives_way_to_a_private_one(self):
        os.chown(self.runtime, OTHER_USER, OTHER_USER)
        os.chmod(self.runtime, 0o755)
        self.check_one_copy_in_a_private_folder("belongs to another user")

    @unittest.skipUnless(os.geteuid() == 0, "another user's files can only be made as root")
    def test_a_lock_left_by_another_user_gives_way_to_a_private_folder(self):
        lock = os.path.join(self.runtime, "zelvaro.lock")
        with open(lock, "w"):
            pass
        os.chown(lock, OTHER_USER, OTHER_USER)
        self.check_one_copy_in_a_private_folder("zelvaro.lock belongs to another user")

    def test_without_a_runtime_folder_one_copy_runs(self):
        self.runtime = None
        self.check_one_copy_in_a_private_folder("XDG_RUNTIME_DIR")


if __name__ == "__main__":
    unittest.main()
