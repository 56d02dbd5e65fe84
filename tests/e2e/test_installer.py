"""The per-user installer under Wine, each test in a fresh prefix: silent
install, upgrade, the refusal while Zelvaro runs, sign-in start and the
silent uninstall, all observed in the prefix's files and registry."""

import glob
import os
import re
import subprocess
import tempfile

from harness import EXE, WorldTest, wait_for

RELEASE = os.environ.get("ZELVARO_RELEASE_DIR", "")
VERSION = os.environ.get("ZELVARO_VERSION", "")
SETUP = os.path.join(RELEASE, f"zelvaro-{VERSION}-setup.exe")
UNINSTALL_KEY = r"HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall\Zelvaro"
RUN_KEY = r"HKCU\Software\Microsoft\Windows\CurrentVersion\Run"
REG_LINE = re.compile(r"^\s+(\S.*?)\s+(REG_\w+)\s+(.*?)\s*$")


class InstallerE2E(WorldTest):
    def setUp(self):
        super().setUp()
        # No menu entries of the test's shortcuts on this machine's desktop.
        self.world.env["WINEDLLOVERRIDES"] += ";winemenubuilder.exe=d"
        users = os.path.join(self.world.prefix, "drive_c", "users")
        self.user = next(u for u in sorted(os.listdir(users)) if u != "Public")
        home = os.path.join(users, self.user)
        self.install_dir = os.path.join(home, "AppData", "Local", "Programs", "Zelvaro")
        self.win_dir = rf"C:\users\{self.user}\AppData\Local\Programs\Zelvaro"
        self.shortcut = os.path.join(home, "AppData", "Roaming", "Microsoft", "Windows",
                                     "Start Menu", "Programs", "Zelvaro.lnk")

    # -- helpers

    def wine(self, *args, timeout=120):
        """Runs a Windows program to its end; its exit code. Output goes to a
        file: Wine's helper processes would hold a pipe open."""
        with tempfile.TemporaryFile() as out:
            proc = subprocess.run(["wine", *args], env=self.world.env, cwd=self.world.root,
                                  stdout=out, stderr=out, stdin=subprocess.DEVNULL,
                                  timeout=timeout)
        return proc.returncode

    def install(self, *options):
        return self.wine(SETUP, "/S", *options)

    def uninstall(self):
        self.assertEqual(self.wine(self.installed("uninstall.exe"), "/S"), 0)
        # The uninstaller goes on in a copy of itself and removes its own file last.
        done = wait_for(lambda: not os.path.exists(self.installed("uninstall.exe")), 120)
        self.assertTrue(done, f"the uninstaller did not finish: {os.listdir(self.install_dir)}")

    def installed(self, name):
        return os.path.join(self.install_dir, name)

    def registry(self, key):
        """The values of a key as {name: (type, data)}, or None without the key."""
        with tempfile.NamedTemporaryFile("w+", dir=self.world.root) as out:
            rc = subprocess.run(["wine", "reg", "query", key], env=self.world.env,
                                stdout=out, stderr=subprocess.DEVNULL,
                                stdin=subprocess.DEVNULL, timeout=60).returncode
            out.seek(0)
            text = out.read()
        if rc != 0:
            return None
        values = {}
        for line in text.splitlines():
            m = REG_LINE.match(line)
            if m:
                values[m.group(1)] = (m.group(2), m.group(3))
        return values

    def start_installed(self):
        """Starts the installed program as the sign-in start does: by its full
        path, from another folder."""
        proc = subprocess.Popen(["wine", rf"{self.win_dir}\zelvaro.exe"], cwd=self.world.root,
                                env=self.world.env, stdout=subprocess.DEVNULL,
                                stderr=subprocess.DEVNULL)
        self.world.programs.append(proc)
        self.assertTrue(wait_for(self.world.client_rect, 30, 0.3), "no main window")
        return proc

    def quit_installed(self):
        self.wine("taskkill", "/F", "/IM", "zelvaro.exe")
        self.assertTrue(wait_for(lambda: self.world.client_rect() is None, 30),
                        "the program did not end")

    def running_under_a_marker(self):
        """Installs, starts the installed program and marks the uninstall entry
        with a version that a second install would write over. Returns the
        program's process and the installed files' stamps."""
        self.assertEqual(self.install(), 0)
        running = self.start_installed()
        self.assertEqual(self.wine("reg", "add", UNINSTALL_KEY, "/v", "DisplayVersion",
                                   "/d", "0.0.0.0", "/f"), 0)
        return running, {name: self.stamp(name) for name in ("zelvaro.exe", "uninstall.exe")}

    def expect_nothing_written(self, before):
        self.assertEqual(self.registry(UNINSTALL_KEY)["DisplayVersion"], ("REG_SZ", "0.0.0.0"))
        self.assertEqual({name: self.stamp(name) for name in before}, before)

    def start_with_pages(self, program):
        """Starts an installer or uninstaller without /S; its process."""
        proc = subprocess.Popen(["wine", program], cwd=self.world.root, env=self.world.env,
                                stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        self.world.programs.append(proc)
        return proc

    def stamp(self, name):
        st = os.stat(self.installed(name))
        return st.st_mtime_ns, st.st_size

    # -- tests

    def test_silent_install_puts_files_shortcut_and_entry_in_place(self):
        self.assertEqual(self.install(), 0)
        with open(self.installed("zelvaro.exe"), "rb") as f, open(EXE, "rb") as tested:
            self.assertEqual(f.read(), tested.read(), "the installed exe is the tested one")
        self.assertTrue(os.path.isfile(self.installed("uninstall.exe")))
        self.assertTrue(os.path.isfile(self.shortcut))
        self.assertFalse(os.path.exists(self.installed("zelvaro.ini")))

        entry = self.registry(UNINSTALL_KEY)
        self.assertIsNotNone(entry, "no uninstall entry")
        exe = rf"{self.win_dir}\zelvaro.exe"
        uninstaller = rf'"{self.win_dir}\uninstall.exe"'
        expected = {
            "DisplayName": ("REG_SZ", "Zelvaro"),
            "DisplayVersion": ("REG_SZ", VERSION),
            "Publisher": ("REG_SZ", "Zelvaro"),
            "DisplayIcon": ("REG_SZ", exe + ",0"),
            "UninstallString": ("REG_SZ", uninstaller),
            "QuietUninstallString": ("REG_SZ", uninstaller + " /S"),
            "InstallLocation": ("REG_SZ", self.win_dir),
            "NoModify": ("REG_DWORD", "0x1"),
            "NoRepair": ("REG_DWORD", "0x1"),
        }
        for name, value in expected.items():
            self.assertEqual(entry.get(name), value, name)
        kind, size = entry["EstimatedSize"]
        self.assertEqual(kind, "REG_DWORD")
        # In KiB: at least the program itself.
        self.assertGreaterEqual(int(size, 16), os.path.getsize(EXE) // 1024)

        # Without /AUTOSTART=1 nothing starts at sign-in.
        self.assertNotIn("Zelvaro", self.registry(RUN_KEY) or {})

    def test_installed_program_keeps_its_settings_beside_itself_across_an_upgrade(self):
        self.assertEqual(self.install(), 0)
        self.start_installed()
        ini = self.installed("zelvaro.ini")
        self.assertTrue(wait_for(lambda: os.path.exists(ini) and os.path.getsize(ini), 15),
                        "no zelvaro.ini beside the installed program")
        self.quit_installed()
        with open(ini, "a", newline="\r\n") as f:
            f.write("SPEED=17\n")
        with open(ini, "rb") as f:
            before = f.read()

        self.assertEqual(self.install(), 0)
        with open(ini, "rb") as f:
            self.assertEqual(f.read(), before)
        self.assertEqual(self.registry(UNINSTALL_KEY)["DisplayVersion"], ("REG_SZ", VERSION))

    def test_install_while_zelvaro_runs_refuses_and_leaves_it_running(self):
        running, before = self.running_under_a_marker()
        self.assertNotEqual(self.install(), 0, "the silent install did not fail")
        self.expect_nothing_written(before)
        self.assertIsNone(running.poll(), "the program was ended")
        self.assertEqual(self.world.probe("windows").stdout.strip(), "1")

    def test_interactive_install_while_zelvaro_runs_asks_and_cancel_changes_nothing(self):
        running, before = self.running_under_a_marker()
        setup = self.start_with_pages(SETUP)
        # Before any page: only the question to quit Zelvaro first is open.
        box = wait_for(lambda: self.world.x_windows("^Zelvaro Setup$"), 60)
        self.assertTrue(box, "no question to quit Zelvaro")
        self.world.press(box[-1], "Escape")
        self.assertNotEqual(setup.wait(timeout=60), 0)

        self.expect_nothing_written(before)
        self.assertIsNone(running.poll(), "the program was ended")

    def test_interactive_install_retries_until_zelvaro_has_quit(self):
        question = ("Zelvaro is running. Quit it first: restore its window from the "
                    "notification area and close it, then click Retry.")
        boxes = "^Zelvaro Setup$"
        pages = "^Zelvaro Setup ?$"  # NSIS ends the pages' title with a blank
        _, before = self.running_under_a_marker()
        setup = self.start_with_pages(SETUP)

        def question_other_than(old):
            box = wait_for(lambda: sorted(set(self.world.x_windows(boxes)) - old), 60)
            self.assertTrue(box, "no question to quit Zelvaro")
            self.assertEqual(self.world.probe("msgbox", "Zelvaro Setup").stdout.strip(), question)
            return box[-1]

        # Retry, the default button, while Zelvaro still runs: asked again,
        # and nothing is written.
        first = question_other_than(set())
        self.world.press(first, "Return")
        second = question_other_than({first})
        self.expect_nothing_written(before)

        # Once it has quit, Retry goes on to the pages: Next, Install. A stand-in
        # for an older exe shows that it is written over.
        self.quit_installed()
        with open(self.installed("zelvaro.exe"), "wb") as f:
            f.write(b"MZ older")
        self.world.press(second, "Return")
        self.assertTrue(wait_for(lambda: self.world.probe("msgbox", "Zelvaro Setup").returncode
                                 != 0, 30), "still asked")
        wizard = wait_for(lambda: self.world.x_windows(pages), 30)
        self.assertTrue(wizard, "no installer pages")
        installed = lambda: self.registry(UNINSTALL_KEY)["DisplayVersion"] == ("REG_SZ", VERSION)
        for _ in range(10):
            self.world.press(wizard[-1], "Return")
            if wait_for(installed, 5):
                break
        self.assertTrue(installed(), "the pages did not install")
        with open(self.installed("zelvaro.exe"), "rb") as f, open(EXE, "rb") as tested:
            self.assertEqual(f.read(), tested.read())
        # Starting at sign-in is off unless ticked.
        self.assertNotIn("Zelvaro", self.registry(RUN_KEY) or {})
        # Finish, with its box ticked, starts the program.
        for _ in range(10):
            self.world.press(wizard[-1], "Return")
            if wait_for(lambda: setup.poll() is not None, 3):
                break
        self.assertEqual(setup.wait(timeout=30), 0)
        self.assertTrue(wait_for(self.world.client_rect, 30, 0.3), "Finish did not start it")

    def test_interactive_uninstall_removes_the_settings_only_when_told_yes(self):
        question = "Remove your Zelvaro settings (zelvaro.ini) as well?"
        settings = "[Settings]\nCHK0=1\n"
        for answer, kept in (("n", True), ("Return", True), ("y", False)):
            with self.subTest(answer=answer):
                self.assertEqual(self.install(), 0)
                with open(self.installed("zelvaro.ini"), "w", newline="\r\n") as f:
                    f.write(settings)
                self.uninstall_answering(question, answer)
                self.assertIsNone(self.registry(UNINSTALL_KEY), "the uninstall entry is left")
                self.assertFalse(os.path.exists(self.installed("zelvaro.exe")))
                if kept:
                    with open(self.installed("zelvaro.ini")) as f:
                        self.assertEqual(f.read(), settings)
                else:
                    # The settings go, and with them the emptied folder.
                    self.assertFalse(os.path.exists(self.install_dir), "the folder is left")

    def uninstall_answering(self, question, key):
        """Runs the uninstaller with its pages, confirms, and answers its
        question with a key: No is the default button."""
        title = "^Zelvaro Uninstall ?$"  # NSIS ends it with a blank
        self.start_with_pages(self.installed("uninstall.exe"))
        pages = wait_for(lambda: self.world.x_windows(title), 60)
        self.assertTrue(pages, "no uninstaller window")
        # Uninstall is the confirmation page's default button.
        self.world.press(pages[-1], "Return")
        asked = wait_for(lambda: self.world.probe("msgbox", "Zelvaro Uninstall").stdout.strip(),
                         60)
        self.assertEqual(asked, question)
        box = wait_for(lambda: sorted(set(self.world.x_windows(title)) - set(pages)), 10)
        self.assertTrue(box, "the question has no window of its own")
        self.world.press(box[-1], key)
        done = wait_for(lambda: not os.path.exists(self.installed("uninstall.exe")), 120)
        self.assertTrue(done, "the uninstaller did not finish")
        # Close, the last page's default button, once that page is up.
        for _ in range(10):
            self.world.press(pages[-1], "Return")
            if wait_for(lambda: not self.world.x_windows(title), 3):
                break
        self.assertFalse(self.world.x_windows(title), "the uninstaller stayed open")

    def test_sign_in_start_and_silent_uninstall(self):
        self.assertEqual(self.install("/AUTOSTART=1"), 0)
        run = self.registry(RUN_KEY) or {}
        self.assertEqual(run.get("Zelvaro"), ("REG_SZ", rf'"{self.win_dir}\zelvaro.exe"'))
        with open(self.installed("zelvaro.ini"), "w", newline="\r\n") as f:
            f.write("[Settings]\nCHK0=1\n")

        self.uninstall()
        self.assertFalse(os.path.exists(self.installed("zelvaro.exe")))
        self.assertFalse(os.path.exists(self.shortcut))
        self.assertIsNone(self.registry(UNINSTALL_KEY), "the uninstall entry is left")
        self.assertNotIn("Zelvaro", self.registry(RUN_KEY) or {})
        # A silent uninstall keeps the settings, and with them their folder.
        with open(self.installed("zelvaro.ini")) as f:
            self.assertEqual(f.read(), "[Settings]\nCHK0=1\n")
        self.assertEqual(os.listdir(self.install_dir), ["zelvaro.ini"])
