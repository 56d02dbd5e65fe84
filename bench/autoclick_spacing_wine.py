"""bench/autoclick_spacing_wine.py BUILD_DIR [CLICKS]
The spacing of auto-clicks on a target window under Wine: the real
zelvaro.exe at ACINTERVAL 10, 50 and 100 ms (and 100 ms with a spread of
20 %), read from each press's message time in the probe's target: median,
99th percentile, smallest and largest, side by side. Not a test: it
asserts nothing."""
import os
import sys
import time

root = os.path.abspath(os.path.join(os.path.dirname(__file__), ".."))
build = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else "build/win32")
clicks = int(sys.argv[2]) if len(sys.argv) > 2 else 200
os.environ.setdefault("ZELVARO_EXE", os.path.join(build, "program", "app", "zelvaro.exe"))
os.environ.setdefault("ZELVARO_PROBE", os.path.join(build, "tests", "e2e", "zelvaro_probe.exe"))
os.environ.setdefault("ZELVARO_TEMPLATE_PREFIX", os.path.join(build, "wineprefix"))
os.environ.setdefault("ZELVARO_TOOLS", os.path.join(root, "tools"))
sys.path.insert(0, os.path.join(root, "tests", "e2e"))
from harness import World, wait_for  # noqa: E402
from test_outside import press_times  # noqa: E402

sys.path.insert(0, os.path.dirname(__file__))
from spacing_table import print_table  # noqa: E402



def measure(interval, spread):
    world = World({"CHK3": "1", "ACINTERVAL": str(interval), "ACJITTER": str(spread),
                   "ACLIMIT": str(clicks)})
    try:
        world.start()
        seconds = int(clicks * interval / 1000 * 2) + 10
        target = world.probe_async("target", 560, 360, 280, 280, seconds)
        wait_for(lambda: "ready" in target.lines(), 30)
        window = world.x_windows("^probe target$")[0]
        world.move_pointer(700, 500)
        world.hold(window, "F10", 0.15)
        wait_for(lambda: target.lines().count("click") >= clicks, seconds)
        target.wait(timeout=seconds + 60)
        times = press_times(target.result().stdout.split())
        return [b - a for a, b in zip(times, times[1:])]
    finally:
        world.close()


print_table(measure)
