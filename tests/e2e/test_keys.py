"""F10 as a person presses it, held 150 and 400 ms, with auto-click offered."""

import unittest

from harness import WorldTest, assert_clicking_starts_and_stops, wait_for


class KeysE2E(WorldTest):
    settings = {"CHK3": "1"}

    # The program in front has a menu bar, for which F10 is the menu key:
    # while auto-click is offered, F10 is the program's alone. Under Wine on
    # X11 the program sees keys only while a Wine window has the focus, so
    # the presses go to the target.
    def test_held_f10_starts_and_stops_clicking_and_never_reaches_the_window_in_front(self):
        self.world.start()
        target = self.world.probe_async("target", 560, 360, 280, 280, 25, "menu")
        self.assertTrue(wait_for(lambda: "ready" in target.lines(), 30))
        windows = self.world.x_windows("^probe target$")
        self.assertEqual(len(windows), 1)
        # The middle of the client area, below the caption and the menu bar.
        self.world.move_pointer(700, 540)
        # A 150 ms press starts the clicking and a 400 ms press stops it.
        assert_clicking_starts_and_stops(
            self, lambda: target.lines().count("click"),
            lambda: self.world.hold(windows[0], "F10", 0.15),
            lambda: self.world.hold(windows[0], "F10", 0.4))
        target.wait(timeout=60)
        words = target.result().stdout.split()
        self.assertEqual(words.count("f10"), 0, words)
        self.assertEqual(words.count("menuloop"), 0, words)


if __name__ == "__main__":
    unittest.main()
