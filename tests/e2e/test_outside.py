"""Auto-click as the More options tune it, and the program driven from
outside: requests from a second start, a first start that applies one,
WM_COPYDATA that is no request, and an unknown argument."""

import statistics
import subprocess
import time
import unittest

from harness import WorldTest, wait_for


def press_times(words):
    """The time of each press the target printed, in milliseconds."""
    return [int(words[i + 1]) for i, w in enumerate(words[:-1]) if w == "at"]


class OutsideE2E(WorldTest):
    SETTINGS = {
        "test_five_clicks_100_ms_apart_and_then_none": {
            "CHK3": "1", "ACINTERVAL": "100", "ACLIMIT": "5"},
        "test_another_key_toggles_and_f10_reaches_the_window_in_front": {
            "CHK3": "1", "ACKEY": "Ctrl+Alt+K"},
        "test_copy_data_that_is_no_request_changes_nothing": {"CHK1": "0"},
    }

    def settings_for(self, test_name):
        return self.SETTINGS.get(test_name)

    def second_start(self, *args):
        return subprocess.run(["wine", "zelvaro.exe", *args], cwd=self.world.app_dir,
                              env=self.world.env, stdout=subprocess.DEVNULL,
                              stderr=subprocess.DEVNULL, stdin=subprocess.DEVNULL, timeout=60)

    def target(self, seconds):
        target = self.world.probe_async("target", 560, 360, 280, 280, seconds)
        self.assertTrue(wait_for(lambda: "ready" in target.lines(), 30))
        windows = self.world.x_windows("^probe target$")
        self.assertEqual(len(windows), 1)
        self.world.move_pointer(700, 500)
        return target, windows[0]

    def test_five_clicks_100_ms_apart_and_then_none(self):
        self.world.start()
        target, window = self.target(8)
        self.world.hold(window, "F10", 0.15)
        self.assertTrue(wait_for(lambda: target.lines().count("click") >= 5, 10),
                        target.lines())
        time.sleep(1.5)
        self.assertEqual(target.lines().count("click"), 5)
        target.wait(timeout=60)
        times = press_times(target.result().stdout.split())
        gaps = [b - a for a, b in zip(times, times[1:])]
        self.assertEqual(len(gaps), 4, times)
        self.assertTrue(all(70 <= g <= 160 for g in gaps), gaps)
        self.assertTrue(80 <= statistics.median(gaps) <= 130, gaps)

    def test_another_key_toggles_and_f10_reaches_the_window_in_front(self):
        self.world.start()
        target, window = self.target(14)
        self.world.hold(window, "F10", 0.15)
        time.sleep(0.8)
        self.assertEqual(target.lines().count("click"), 0)
        for seconds in (0.1, 0.4):
            before = target.lines().count("click")
            self.world.hold(window, "ctrl+alt+k", seconds)
            self.assertTrue(wait_for(lambda: target.lines().count("click") >= before + 5, 10))
            self.world.hold(window, "ctrl+alt+k", seconds)
            time.sleep(0.6)
            stopped = target.lines().count("click")
            time.sleep(1.0)
            self.assertEqual(target.lines().count("click"), stopped)
        target.wait(timeout=60)
        self.assertEqual(target.result().stdout.split().count("f10"), 1)

    def test_dwell_toggle_twice_from_a_second_process(self):
        self.world.start()
        self.assertTrue(wait_for(lambda: self.world.ini_values(), 10))
        for expected in ("1", "0"):
            self.assertEqual(self.second_start("--dwell=toggle").returncode, 0)
            self.assertTrue(wait_for(lambda: self.world.ini_values().get("CHK1") == expected,
                                     10), self.world.ini())
        self.assertIsNotNone(self.world.client_rect())

    def test_with_no_copy_running_a_request_starts_one_with_the_box_selected(self):
        proc = subprocess.Popen(["wine", "zelvaro.exe", "--dwell=on"], cwd=self.world.app_dir,
                                env=self.world.env, stdout=subprocess.DEVNULL,
                                stderr=subprocess.DEVNULL)
        self.world.programs.append(proc)
        self.assertTrue(wait_for(self.world.client_rect, 30, 0.3))
        self.assertTrue(wait_for(lambda: self.world.ini_values().get("CHK1") == "1", 10),
                        self.world.ini())

    def test_copy_data_that_is_no_request_changes_nothing(self):
        self.world.start()
        self.assertTrue(wait_for(lambda: "AUTOcLICKTIME" in self.world.ini_values(), 10))
        before = self.world.ini()
        for kind in ("wrongsize", "shortsize", "unterminated", "garbage", "long", "nomark"):
            out = self.world.probe("copydata", kind)
            self.assertEqual((out.returncode, out.stdout.strip()), (0, "0"), kind)
        time.sleep(0.5)
        self.assertEqual(self.world.ini(), before)
        # The well-formed request after them is taken.
        out = self.world.probe("copydata", "good")
        self.assertEqual(out.stdout.strip(), "1")
        self.assertTrue(wait_for(lambda: self.world.ini_values().get("CHK1") == "1", 10))

    def test_an_unknown_argument_says_so_and_ends_with_status_2(self):
        proc = subprocess.Popen(["wine", "zelvaro.exe", "--frobnicate"], cwd=self.world.app_dir,
                                env=self.world.env, stdout=subprocess.DEVNULL,
                                stderr=subprocess.DEVNULL)
        self.world.programs.append(proc)
        text = wait_for(lambda: self.world.probe("msgbox").stdout.strip(), 30)
        self.assertIn("--frobnicate", text or "")
        boxes = wait_for(lambda: self.world.x_windows("^Zelvaro$"), 10)
        self.assertTrue(boxes)
        self.world.press(boxes[-1], "Return")
        self.assertEqual(proc.wait(timeout=30), 2)
        self.assertIsNone(self.world.client_rect())
        self.assertEqual(self.world.ini(), "")


if __name__ == "__main__":
    unittest.main()
