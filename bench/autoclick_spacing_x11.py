"""bench/autoclick_spacing_x11.py BUILD_DIR [CLICKS]
The spacing of auto-clicks on a target window of a private Xvfb display,
the real program at ACINTERVAL 10, 50 and 100 ms (and 100 ms with a spread
of 20 %), read from the X server's time of each press: median, 99th
percentile, smallest and largest, side by side. Not a test: it asserts
nothing."""
import os
import sys
import tempfile
import time
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "tests", "linux"))
build = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else "build/linux")
clicks = int(sys.argv[2]) if len(sys.argv) > 2 else 200
os.environ["ZELVARO_PROGRAM"] = os.path.join(build, "app", "zelvaro")
for root, _, files in os.walk(build):
    if "zelvaro_target_x11" in files:
        os.environ["ZELVARO_TARGET"] = os.path.join(root, "zelvaro_target_x11")
import e2e_x11  # noqa: E402  (reads the variables above)

sys.path.insert(0, os.path.dirname(__file__))
from spacing_table import print_table  # noqa: E402



class Run(e2e_x11.ProgramTest):
    def runTest(self):
        pass


def measure(interval, spread):
    run = Run()
    run.setUp()
    try:
        run.store(CHK3="1", ACINTERVAL=str(interval), ACJITTER=str(spread), ACLIMIT=str(clicks))
        t = run.target()
        run.start()
        e2e_x11.xdotool("mousemove", str(t.centre[0]), str(t.centre[1]))
        e2e_x11.hold("F10")
        e2e_x11.wait_for(lambda: t.count("button 1") >= clicks, clicks * interval / 1000 * 3 + 10)
        time.sleep(0.3)
        times = t.press_times()
        return [b - a for a, b in zip(times, times[1:])]
    finally:
        run.tearDown()


e2e_x11.setUpModule()
try:
    print_table(measure)
finally:
    unittest.doModuleCleanups()
