"""F10 as a person presses it, held 150 and 400 ms, with auto-click offered."""

import time
import unittest

from harness import WorldTest, wait_for


class KeysE2E(WorldTest):
    settings = {"CHK3": "1"}

    def hold(self, window, key, seconds):
        """Gives an X window the keyboard and holds a key down there."""
        self.world.xdo("windowfocus", "--sync", window)
        self.world.xdo("keydown", "--window", window, key)
        time.sleep(seconds)
        self.world.xdo("keyup", "--window", window, key)

    def clicking_then_quiet(self, target, window):
        def clicks():
            return target.lines().count("click")

        # A 150 ms press starts the clicking: every 50 ms tick clicks once.
        self.hold(window, "F10", 0.15)
        self.assertTrue(wait_for(lambda: clicks() >= 10, 15), target.lines())

        # A 400 ms press stops it, once: a whole second (twenty ticks) without
        # a click, and none after that either.
        self.hold(window, "F10", 0.4)

        def quiet():
            before = clicks()
            time.sleep(1.0)
            return clicks() == before

        self.assertTrue(wait_for(quiet, 10), f"F10 did not stop the clicking: {clicks()}")
        stopped = clicks()
        time.sleep(2.0)
        self.assertEqual(clicks(), stopped, "the clicking came back without F10")

    # The program in front has a menu bar, for which F10 is the menu key:
    # while auto-click is offered, F10 is the program's alone.
    def test_held_f10_starts_and_stops_clicking_and_never_reaches_the_window_in_front(self):
        self.world.start()
        target = self.world.probe_async("target", 560, 360, 280, 280, 25, "menu")
        self.assertTrue(wait_for(lambda: "ready" in target.lines(), 30))
        windows = self.world.x_windows("^probe target$")
        self.assertEqual(len(windows), 1)
        # The middle of the client area, below the caption and the menu bar.
        self.world.move_pointer(700, 540)
        self.clicking_then_quiet(target, windows[0])
        target.wait(timeout=60)
        words = target.result().stdout.split()
        self.assertEqual(words.count("f10"), 0, words)
        self.assertEqual(words.count("menuloop"), 0, words)


if __name__ == "__main__":
    unittest.main()
