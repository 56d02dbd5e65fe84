"""The Linux program on a real compositor: a virtual machine (tools/vm-host-root)
boots this machine's kernel and root, runs sway on libinput with a uinput
"hand" mouse and an observer client (wayland_guest.py), and the verdicts here
are drawn from what the observer saw. One machine for the whole module."""
import json
import os
import shutil
import subprocess
import time
import unittest

PROGRAM = os.environ.get("ZELVARO_PROGRAM", "")
OBSERVER = os.environ.get("ZELVARO_OBSERVER", "")
OUT = os.environ.get("ZELVARO_OUT", "")
HERE = os.path.dirname(os.path.abspath(__file__))
BOOT = os.path.join(HERE, "..", "..", "tools", "vm-host-root")
# What the X11 program gives for the same kind of stroke (a 300 pixel move on
# Xvfb): the travel with the accelerator over the travel without it.
X11_RATIO = {0: 1.0, 25: 1.29, 50: 1.95}
BTN_LEFT = 0x110
results = {}


def setUpModule():
    if shutil.which("qemu-system-x86_64") is None:
        raise unittest.SkipTest("qemu-system-x86_64 is missing: tools/setup installs it")
    for tool in ("sway", "seatd"):
        if shutil.which(tool) is None:
            raise unittest.SkipTest(f"{tool} is missing: tools/setup installs it")
    work = os.path.join(OUT, "sway")
    shutil.rmtree(work, ignore_errors=True)
    os.makedirs(work)
    started = time.monotonic()
    subprocess.run([BOOT, work, "420", "/usr/bin/python3",
                    os.path.join(HERE, "wayland_guest.py"), "sway", work, PROGRAM, OBSERVER],
                   check=False)
    try:
        with open(os.path.join(work, "result.json")) as f:
            results["sway"] = json.load(f)
    except (OSError, ValueError):
        results["sway"] = {"errors": ["no result: see " + os.path.join(work, "console.log")]}
    results["sway"]["run_s"] = round(time.monotonic() - started, 1)
    with open(os.path.join(OUT, "wayland_figures.json"), "w") as f:
        json.dump(results, f, indent=1)


class SwayTest(unittest.TestCase):
    def setUp(self):
        self.r = results["sway"]
        self.assertEqual(self.r.get("errors", []), [])

    def test_accelerator_extra_travel_matches_x11_on_both_profiles(self):
        # Only rightward and downward moves are pushed, as on X11, and the
        # program's own pushes land as asked whatever the profile. On the
        # adaptive profile the push is still a share of the mouse's counts,
        # not of the further way libinput took the pointer: x1.19 at 25 %.
        cases = [(profile, direction, level, tolerance)
                 for profile, tolerance in (("flat", 0.07), ("adaptive", 0.10))
                 for direction in ("right", "left", "down", "up")
                 for level in (0, 25, 50)]
        for profile, direction, level, tolerance in cases:
            with self.subTest(profile=profile, direction=direction, level=level):
                travel = self.r["travel"][profile][direction]
                self.assertGreater(travel["none"], 150)
                ratio = travel[str(level)] / travel["none"]
                wanted = X11_RATIO[level] if direction in ("right", "down") else 1.0
                self.assertAlmostEqual(ratio, wanted, delta=wanted * tolerance)

    def test_a_mouse_plugged_in_is_taken_and_its_going_away_is_survived(self):
        # On the flat profile at 50 %: x1.95 of the hand's 200 pixels.
        h = self.r["hotplug"]
        wanted = self.r["travel"]["flat"]["right"]["none"] * X11_RATIO[50]
        for what in ("plugged", "after_unplug"):
            with self.subTest(what):
                self.assertAlmostEqual(h[what], wanted, delta=wanted * 0.07)
        self.assertTrue(h["running"])

    def test_dwell_click_lands_once_at_the_rest_point_as_the_primary_button(self):
        # Left-handed, the desktop swaps the hand's buttons: the physical
        # right one is the primary, and so is the program's click.
        for name, presses in (("single", 1), ("double", 2), ("left_handed", 1)):
            with self.subTest(name):
                d = self.r["dwell"][name]
                self.assertEqual(d["presses"], [BTN_LEFT] * presses)
                for at in d["at"]:
                    self.assertEqual(at, d["rest"])

    def test_auto_click_at_twenty_a_second_and_stopping(self):
        a = self.r["autoclick"]
        self.assertEqual(a["status"], [0, 0])
        self.assertGreaterEqual(a["clicks"], 10)
        self.assertAlmostEqual(a["median_gap_ms"], 50, delta=5)
        self.assertEqual(a["after_stop"], 0)

    def test_without_uinput_the_program_runs_and_says_what_is_missing(self):
        n = self.r["no_access"]
        self.assertTrue(n["running"])
        self.assertIn("/dev/uinput", n["stderr"])


if __name__ == "__main__":
    unittest.main()
