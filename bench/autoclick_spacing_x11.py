"""bench/autoclick_spacing_x11.py BUILD_DIR [CLICKS]
The spacing of auto-clicks on a target window of a private Xvfb display,
the real program at ACINTERVAL 10, 50 and 100 ms (and 100 ms with a spread
of 20 %), read from the X server's time of each press: median, 99th
percentile, smallest and largest, side by side. Not a test: it asserts
nothing."""
import os
import statistics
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


def percentile(values, share):
    ordered = sorted(values)
    return ordered[min(len(ordered) - 1, int(round(share * (len(ordered) - 1))))]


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
    print(f"{'interval':>9} {'spread':>6} {'clicks':>6} {'median':>7} {'p99':>5} "
          f"{'min':>4} {'max':>4}  median/interval")
    for interval, spread in ((10, 0), (50, 0), (100, 0), (100, 20)):
        gaps = measure(interval, spread)
        med = statistics.median(gaps)
        print(f"{interval:>7}ms {spread:>5}% {len(gaps) + 1:>6} {med:>7.1f} "
              f"{percentile(gaps, 0.99):>5} {min(gaps):>4} {max(gaps):>4}  {med / interval:.3f}")
        if spread:
            buckets = {}
            for g in gaps:
                buckets[(g - 80) // 10] = buckets.get((g - 80) // 10, 0) + 1
            print("          spread: " + ", ".join(
                f"{80 + 10 * b}-{89 + 10 * b} ms: {n}" for b, n in sorted(buckets.items())))
finally:
    unittest.doModuleCleanups()
