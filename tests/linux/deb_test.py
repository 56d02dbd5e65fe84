"""The .deb as built: what it installs (unpacked into a scratch root with
dpkg -x), that its Depends names the package of every library the program
links, that lintian finds no error in it, and that packing the same program
again in another folder gives the same bytes."""
import gzip
import os
import shutil
import struct
import subprocess
import tempfile
import unittest

DEB = os.environ.get("ZELVARO_DEB", "")
PROGRAM = os.environ.get("ZELVARO_PROGRAM", "")
VERSION = os.environ.get("ZELVARO_VERSION", "")
WEB = os.environ.get("ZELVARO_WEB", "")
ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))


def run(*args, **kwargs):
    return subprocess.run(args, check=True, capture_output=True, text=True, **kwargs).stdout


def field(name):
    return run("dpkg-deb", "--field", DEB, name).strip()


class DebTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.folder = tempfile.mkdtemp(prefix="zelvaro-deb-")
        cls.root = os.path.join(cls.folder, "root")
        run("dpkg", "-x", DEB, cls.root)

    @classmethod
    def tearDownClass(cls):
        shutil.rmtree(cls.folder, ignore_errors=True)

    def path(self, *parts):
        return os.path.join(self.root, *parts)

    def test_named_for_its_version_and_architecture(self):
        arch = run("dpkg", "--print-architecture").strip()
        self.assertEqual(os.path.basename(DEB), f"zelvaro_{VERSION}_{arch}.deb")
        self.assertEqual(field("Package"), "zelvaro")
        self.assertEqual(field("Version"), VERSION)
        self.assertEqual(field("Homepage"), WEB)

    def test_installs_the_program_its_entry_icons_and_documents(self):
        program = self.path("usr", "bin", "zelvaro")
        self.assertTrue(os.access(program, os.X_OK))
        self.assertNotIn(".symtab", run("readelf", "-S", "-W", program))
        # The unpacked program works: it writes its sign-in entry and ends.
        config = os.path.join(self.folder, "config")
        env = dict(os.environ, XDG_CONFIG_HOME=config)
        subprocess.run([program, "--autostart=1"], env=env, check=True, timeout=20)
        self.assertTrue(os.path.exists(os.path.join(config, "autostart", "zelvaro.desktop")))

        with open(self.path("usr", "share", "applications", "zelvaro.desktop")) as f:
            entry = dict(line.rstrip("\n").split("=", 1) for line in f if "=" in line)
        self.assertEqual((entry["Type"], entry["Name"], entry["Exec"], entry["Icon"]),
                         ("Application", "Zelvaro", "zelvaro", "zelvaro"))
        hicolor = self.path("usr", "share", "icons", "hicolor")
        sizes = sorted(os.listdir(hicolor), key=lambda s: int(s.split("x")[0]))
        self.assertEqual(sizes, ["16x16", "24x24", "32x32", "48x48", "64x64", "256x256"])
        for size in sizes:
            with open(os.path.join(hicolor, size, "apps", "zelvaro.png"), "rb") as f:
                data = f.read()
            self.assertEqual(data[:8], b"\x89PNG\r\n\x1a\n", size)
            width, height = struct.unpack(">II", data[16:24])
            self.assertEqual(f"{width}x{height}", size)

        doc = self.path("usr", "share", "doc", "zelvaro")
        with open(os.path.join(doc, "copyright")) as f:
            self.assertIn("Upstream-Name: Zelvaro", f.read())
        with gzip.open(os.path.join(doc, "changelog.gz"), "rt") as f:
            self.assertTrue(f.readline().startswith(f"zelvaro ({VERSION}) "))
        self.assertTrue(os.path.exists(self.path("usr", "share", "man", "man1", "zelvaro.1.gz")))

    def test_the_sign_in_entry_is_skipped_once_the_program_is_gone(self):
        """The entry `--autostart=1` writes, read by systemd's generator of a
        session's sign-in units: while the program is there, the entry's
        Exec names it (in a folder whose name needs quoting) and becomes a
        unit; once the program is gone, as after `apt remove`, the entry's
        TryExec makes the desktop skip it instead of failing at every
        sign-in."""
        generator = "/usr/lib/systemd/user-generators/systemd-xdg-autostart-generator"
        place = os.path.join(self.folder, 'my "apps" $HOME `id`', "bin")
        os.makedirs(place)
        program = os.path.join(place, "zelvaro")
        shutil.copy2(self.path("usr", "bin", "zelvaro"), program)
        config = os.path.join(self.folder, "sign-in")
        env = dict(os.environ, XDG_CONFIG_HOME=config,
                   XDG_CONFIG_DIRS=os.path.join(self.folder, "no-system-entries"))
        subprocess.run([program, "--autostart=1"], env=env, check=True, timeout=20)

        def units():
            out = os.path.join(self.folder, "units")
            shutil.rmtree(out, ignore_errors=True)
            os.makedirs(out)
            # At the debug level it says why it skips an entry.
            loud = dict(env, SYSTEMD_LOG_LEVEL="debug", SYSTEMD_LOG_TARGET="console")
            done = subprocess.run([generator, out, out, out], env=loud, capture_output=True,
                                  text=True, timeout=20)
            self.assertEqual(done.returncode, 0, done.stderr)
            return sorted(f for f in os.listdir(out) if f.endswith(".service")), done.stderr

        made, log = units()
        self.assertEqual(made, ["app-zelvaro@autostart.service"], log)
        os.remove(program)
        made, log = units()
        self.assertEqual(made, [], log)
        self.assertIn("TryExec", log)

    def test_gives_the_seated_user_uinput_and_the_mice_and_applies_it_at_once(self):
        rules_dir = self.path("usr", "lib", "udev", "rules.d")
        self.assertEqual(os.listdir(rules_dir), ["70-zelvaro.rules"])
        # uaccess is applied by 73-seat-late.rules: the tag must be set before it.
        self.assertLess("70-zelvaro.rules", "73-seat-late.rules")
        with open(os.path.join(rules_dir, "70-zelvaro.rules")) as f:
            rules = [line.strip() for line in f if line.strip() and not line.startswith("#")]
        self.assertEqual(len(rules), 2, rules)
        uinput, mice = rules
        for needed in ('KERNEL=="uinput"', 'OPTIONS+="static_node=uinput"', 'TAG+="uaccess"'):
            self.assertIn(needed, uinput)
        for needed in ('SUBSYSTEM=="input"', 'KERNEL=="event*"', 'ENV{ID_INPUT_MOUSE}=="1"',
                       'ENV{ID_INPUT_TOUCHPAD}!="1"', 'ENV{ID_INPUT_TABLET}!="1"',
                       'TAG+="uaccess"'):
            self.assertIn(needed, mice)
        # Never a keyboard, and never a mode that opens the nodes to everyone.
        for rule in rules:
            self.assertNotIn("KEYBOARD", rule)
            self.assertNotIn("MODE", rule)
            self.assertNotIn("GROUP", rule)
        with open(self.path("usr", "lib", "modules-load.d", "zelvaro.conf")) as f:
            modules = [line.strip() for line in f if line.strip() and not line.startswith("#")]
        self.assertEqual(modules, ["uinput"])

        control = os.path.join(self.folder, "control")
        run("dpkg-deb", "--control", DEB, control)
        scripts = {}
        for name in ("postinst", "postrm"):
            script = os.path.join(control, name)
            self.assertTrue(os.access(script, os.X_OK), name)
            with open(script) as f:
                scripts[name] = f.read()
            run("sh", "-n", script)
        self.assertIn("modprobe uinput", scripts["postinst"])
        for text in scripts.values():
            self.assertIn("udevadm control --reload-rules", text)
            self.assertIn("udevadm trigger", text)

    def test_maintainer_scripts_tell_udev_again_only_where_it_runs(self):
        """postinst and postrm run against a udevadm and a modprobe of the
        test's own, the only commands on PATH, that write down how they are
        called: where udev answers, the rules are reloaded, the uinput node
        and every input device are triggered again (so the mice plugged in
        before get the access at once), and the events waited for."""
        control = os.path.join(self.folder, "scripts")
        run("dpkg-deb", "--control", DEB, control)
        fake = os.path.join(self.folder, "fake-bin")
        os.makedirs(fake)
        calls = os.path.join(self.folder, "calls")
        for name, answer in (
                ("udevadm", 'case "$FAKE_UDEV" in\n'
                            '  running) exit 0 ;;\n'
                            '  failing) case "$*" in *--ping*) exit 0 ;; esac; exit 1 ;;\n'
                            'esac\nexit 1\n'),
                ("modprobe", "exit 0\n")):
            with open(os.path.join(fake, name), "w") as f:
                f.write(f'#!/bin/sh\necho "{name} $*" >>"$CALLS"\n{answer}')
            os.chmod(os.path.join(fake, name), 0o755)

        modprobe = "modprobe uinput"
        ping = "udevadm control --ping"
        again = [ping, "udevadm control --reload-rules",
                 "udevadm trigger --action=change --subsystem-match=misc --sysname-match=uinput",
                 "udevadm trigger --action=change --subsystem-match=input",
                 "udevadm settle"]
        cases = [
            ("postinst", "configure", "running", [modprobe] + again),
            # A failing udevadm never fails the installation.
            ("postinst", "configure", "failing", [modprobe] + again),
            # A chroot or a container without udev: nothing is triggered.
            ("postinst", "configure", "silent", [modprobe, ping]),
            ("postinst", "configure", "absent", [modprobe]),
            ("postinst", "abort-upgrade", "running", []),
            ("postrm", "remove", "running", again),
            ("postrm", "purge", "running", again),
            ("postrm", "remove", "silent", [ping]),
            ("postrm", "upgrade", "running", []),
        ]
        for script, action, udev, expected in cases:
            with self.subTest(script=script, action=action, udev=udev):
                if os.path.exists(calls):
                    os.remove(calls)
                hidden = os.path.join(fake, "udevadm")
                if udev == "absent":
                    os.rename(hidden, hidden + ".away")
                try:
                    done = subprocess.run([os.path.join(control, script), action],
                                          env={"PATH": fake, "CALLS": calls, "FAKE_UDEV": udev},
                                          capture_output=True, text=True, timeout=20)
                finally:
                    if udev == "absent":
                        os.rename(hidden + ".away", hidden)
                self.assertEqual(done.returncode, 0, done.stderr)
                made = []
                if os.path.exists(calls):
                    with open(calls) as f:
                        # Timeouts are the script's to choose.
                        made = [" ".join(w for w in line.split() if not w.startswith("--timeout"))
                                for line in f]
                self.assertEqual(made, expected)

    def test_depends_on_the_package_of_every_library_it_links(self):
        depends = {d.split()[0] for d in field("Depends").split(", ")}
        program = self.path("usr", "bin", "zelvaro")
        needed = [line.split("[")[1].rstrip("]") for line in
                  run("readelf", "-d", "-W", program).splitlines() if "(NEEDED)" in line]
        self.assertIn("libQt6Widgets.so.6", needed)
        triplet = run("gcc", "-print-multiarch").strip()
        for soname in needed:
            found = run("bash", "-c", f"dpkg -S '*/{triplet}/{soname}' | head -1")
            package = found.split(":")[0]
            self.assertIn(package, depends, soname)

    def test_lintian_finds_no_error(self):
        out = subprocess.run(["lintian", "--tag-display-limit", "0", DEB],
                             capture_output=True, text=True)
        errors = [line for line in out.stdout.splitlines() if line.startswith("E:")]
        self.assertEqual(errors, [], out.stdout)
        self.assertEqual(out.returncode, 0, out.stdout + out.stderr)

    def test_owned_by_root_with_one_time_and_the_same_bytes_from_another_folder(self):
        listing = run("dpkg-deb", "--contents", DEB).splitlines()
        self.assertEqual({line.split()[1] for line in listing}, {"root/root"})
        self.assertEqual(len({tuple(line.split()[3:5]) for line in listing}), 1, listing)
        again = os.path.join(self.folder, "another", "folder")
        os.makedirs(again)
        epoch = run("git", "-C", ROOT, "log", "-1", "--format=%ct").strip()
        made = run("bash", os.path.join(ROOT, "tools", "package_deb"), PROGRAM, VERSION, WEB,
                   os.path.join(again, "out"), cwd=again,
                   env=dict(os.environ, SOURCE_DATE_EPOCH=epoch)).strip()
        with open(made, "rb") as a, open(DEB, "rb") as b:
            self.assertTrue(a.read() == b.read(), "a second packing differs")


if __name__ == "__main__":
    unittest.main()
