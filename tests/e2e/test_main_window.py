"""The real program under Wine, driven from outside the way a person drives it."""

import time
import unittest

from harness import WorldTest, assert_clicking_starts_and_stops, wait_for

# Client-area pixels at 96 DPI (15 twips a pixel).
CHECK_BOX_0 = (16 + 6, 104 + 8)      # the box of chkEnable(0) on TBPage(0)
ABOUT_TAB = (255, 72 + 10)           # the header of the fourth tab
LINK_ROW = (16 + 24, 104 + 88, 289, 17)  # Label2(2) on TBPage(3)
BANNER_SPOT = (300, 30)              # bare banner, no control


def is_link_blue(rgb):
    r, g, b = rgb
    return b > 180 and r < 90 and g < 90


class MainWindowE2E(WorldTest):
    def settings_for(self, name):
        return {
            "test_dwell_click_reaches_window_under_cursor": {"CHK1": "1"},
            "test_accelerator_pushes_pointer": {"SPEED": "50"},
            "test_f10_auto_click": {"CHK3": "1"},
            "test_dwell_click_on_a_left_handed_mouse_is_primary": {"CHK1": "1"},
            "test_auto_click_on_a_left_handed_mouse_is_primary": {"CHK3": "1"},
        }.get(name)

    def answer_question(self, windows_before, key):
        """Presses a key in the quit question, the X window that came after windows_before."""
        box = wait_for(lambda: sorted(set(self.world.x_windows("^Zelvaro$")) - windows_before), 10)
        self.assertTrue(box)
        self.world.press(box[-1], key)

    def test_first_start_writes_only_the_delay(self):
        self.world.start()
        self.assertTrue(wait_for(lambda: self.world.ini_values(), 10))
        self.assertEqual(self.world.ini_values(), {"AUTOcLICKTIME": "750"})

    def test_second_instance_ends_at_once(self):
        self.world.start()
        self.assertTrue(wait_for(lambda: self.world.ini_values(), 10))
        before = self.world.ini()
        second = self.world.start(wait=False)
        second.wait(timeout=20)
        self.assertEqual(second.returncode, 0)
        self.assertEqual(self.world.probe("windows").stdout.strip(), "1")
        self.assertEqual(self.world.ini(), before)
        self.assertIsNone(self.world.programs[0].poll(), "the first instance kept running")

    def test_check_box_click_writes_its_key_at_once(self):
        self.world.start()
        # Start-up ends by writing the delay; a click before that may be taken
        # while the window is still being filled.
        self.assertTrue(wait_for(lambda: "AUTOcLICKTIME" in self.world.ini_values(), 15))
        self.world.click_client(*CHECK_BOX_0)
        self.assertTrue(wait_for(lambda: self.world.ini_values().get("CHK0") == "1", 15),
                        self.world.ini())
        self.world.click_client(*CHECK_BOX_0)
        self.assertTrue(wait_for(lambda: self.world.ini_values().get("CHK0") == "0", 15),
                        self.world.ini())

    def test_screen_reader_names_from_another_process(self):
        self.world.start()
        out = self.world.probe("accessible")
        self.assertEqual(out.returncode, 0, out.stdout)
        # 60 is a page tab list, 37 a page tab (the system's role numbers).
        self.assertEqual(out.stdout.splitlines(), [
            "strip 60 5",
            "tab 37 Accelerator",
            "tab 37 Dwell click",
            "tab 37 AutoClick",
            "tab 37 About",
            "tab 37 More",
            "SCROLLBAR By percentage",
            "EDIT After",
        ])

    def test_about_tab_brings_about_page_in_front(self):
        self.world.start()
        x, y, _, _ = self.world.client_rect()
        lx, ly, lw, lh = LINK_ROW

        def blue_in_link_row():
            shot = self.world.screenshot()
            return sum(map(is_link_blue, self.world.pixels(shot, x + lx, y + ly, lw, lh)))

        self.assertEqual(blue_in_link_row(), 0, "the About page showed before the click")
        self.world.click_client(*ABOUT_TAB)
        self.assertTrue(wait_for(blue_in_link_row, 5), "the link did not come in front")

    def test_quit_question_no_then_yes(self):
        proc = self.world.start()
        before = set(self.world.x_windows("^Zelvaro$"))

        def ask():
            # A click on the banner gives the window the keyboard; Alt+F4 asks
            # to close. On a busy machine the first key can come before Wine
            # has given the window the focus, so it is tried again.
            for _ in range(3):
                self.world.click_client(*BANNER_SPOT)
                self.world.xdo("key", "alt+F4")
                text = wait_for(lambda: self.world.probe("msgbox").stdout.strip(), 8)
                if text:
                    return text
            return None

        def answer(key):
            self.answer_question(before, key)

        self.assertEqual(ask(), "Are you sure you want to quit Zelvaro?")
        answer("n")
        self.assertTrue(wait_for(lambda: self.world.probe("msgbox").returncode != 0, 10))
        time.sleep(1)
        self.assertIsNone(proc.poll(), "No ended the program")
        self.assertIsNotNone(self.world.client_rect())

        settings_before_yes = self.world.ini()
        self.assertEqual(ask(), "Are you sure you want to quit Zelvaro?")
        # Enter takes the default button, which is Yes.
        answer("Return")
        proc.wait(timeout=15)
        self.assertEqual(proc.returncode, 0, "the program did not end normally")
        self.assertEqual(self.world.probe("windows").stdout.strip(), "0")
        self.assertEqual(self.world.ini(), settings_before_yes, "quitting wrote settings")

    def test_shutdown_called_off_while_asking_then_yes_ends_the_program(self):
        proc = self.world.start()
        self.assertTrue(wait_for(lambda: "AUTOcLICKTIME" in self.world.ini_values(), 15))
        before = set(self.world.x_windows("^Zelvaro$"))
        settings_before = self.world.ini()
        question = "Are you sure you want to quit Zelvaro?"

        for key in ("n", "Return"):
            with self.subTest(answer=key):
                # Windows stops waiting for the answer and the user then calls the
                # end off on its page; the question is still open.
                out = self.world.probe("endsession")
                self.assertEqual(out.stdout.split(), ["timeout", "called-off"])
                self.assertEqual(self.world.probe("msgbox").stdout.strip(), question)
                self.answer_question(before, key)
                self.assertTrue(wait_for(lambda: self.world.probe("msgbox").returncode != 0, 10))

            if key == "n":
                time.sleep(1)
                self.assertIsNone(proc.poll(), "No ended the program")
                self.assertIsNotNone(self.world.client_rect())

        # Enter takes the default button, Yes: the program ends by itself.
        proc.wait(timeout=15)
        self.assertEqual(proc.returncode, 0, "the program did not end normally")
        self.assertEqual(self.world.probe("windows").stdout.strip(), "0")
        self.assertEqual(self.world.ini(), settings_before, "quitting wrote settings")

    def test_dwell_click_reaches_window_under_cursor(self):
        self.world.start()
        target = self.world.probe_async("target", 600, 400, 200, 200, 8)
        self.assertTrue(wait_for(lambda: "ready" in target.lines(), 30))
        self.world.move_pointer(700, 500)
        target.wait(timeout=30)
        out = target.result().stdout
        # After its click the engine waits for the pointer to leave, so a
        # pointer that stays on the target is clicked once only.
        self.assertEqual(out.split().count("click"), 1, out)

    def test_accelerator_pushes_pointer(self):
        self.world.start()
        # The file is replaced at every write; a read can fall between two.
        self.assertTrue(wait_for(lambda: self.world.ini_values().get("CHK0") == "1", 10),
                        self.world.ini())
        self.world.move_pointer(500, 300)
        time.sleep(0.5)
        self.world.xdo("mousemove", 540, 300)
        # At 50 % a move of 40 pixels is pushed by 20, then 10, then 5.
        self.assertTrue(wait_for(lambda: self.world.pointer()[0] >= 560, 3),
                        self.world.pointer())
        time.sleep(0.5)
        x, y = self.world.pointer()
        self.assertGreater(x, 560)
        self.assertLessEqual(x, 575)
        self.assertEqual(y, 300)

    def test_f10_auto_click(self):
        self.world.start()
        target = self.world.probe_async("target", 600, 400, 200, 200, 20)
        self.assertTrue(wait_for(lambda: "ready" in target.lines(), 30))
        self.world.move_pointer(700, 500)
        targets = self.world.x_windows("^probe target$")
        self.assertEqual(len(targets), 1)
        self.world.xdo("windowfocus", "--sync", targets[0])

        assert_clicking_starts_and_stops(
            self, lambda: target.lines().count("click"),
            lambda: self.world.xdo("key", "--window", targets[0], "F10"),
            lambda: self.world.xdo("key", "--window", targets[0], "F10"))
        target.wait(timeout=60)

    # The probe's target under the pointer for some seconds; the words it printed.
    def presses_on_target(self, seconds, then=None):
        target = self.world.probe_async("target", 600, 400, 200, 200, seconds)
        self.assertTrue(wait_for(lambda: "ready" in target.lines(), 30))
        self.world.move_pointer(700, 500)
        if then:
            then()
        target.wait(timeout=30)
        return target.result().stdout.split()

    def press_f10_on_target(self):
        targets = self.world.x_windows("^probe target$")
        self.assertEqual(len(targets), 1)
        self.world.press(targets[0], "F10")

    # With the buttons swapped the user's primary button is the physical right
    # one. Wine hands injected presses on unswapped, so the target sees the
    # right button only if the program chose it.
    def test_dwell_click_on_a_left_handed_mouse_is_primary(self):
        self.world.swap_buttons()
        self.world.start()
        words = self.presses_on_target(8)
        self.assertEqual(words.count("right"), 1, words)
        self.assertEqual(words.count("click"), 0, words)

    def test_auto_click_on_a_left_handed_mouse_is_primary(self):
        self.world.swap_buttons()
        self.world.start()
        words = self.presses_on_target(6, self.press_f10_on_target)
        self.assertGreaterEqual(words.count("right"), 10, words)
        self.assertEqual(words.count("click"), 0, words)


if __name__ == "__main__":
    unittest.main()
