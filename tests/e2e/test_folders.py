"""The program in a folder whose name lies outside the ANSI code page, and a
temporary folder of the same kind, as a user name in another script gives."""

import unittest

from harness import WorldTest, wait_for
from test_main_window import CHECK_BOX_0


class FoldersE2E(WorldTest):
    def world_options(self):
        return {"app_folder": "\u0141ukasz \u65e5\u672c", "temp_folder": "\u65e5\u672c"}

    def test_settings_live_in_folders_named_in_any_script(self):
        world = self.world
        first = world.start()
        self.assertTrue(wait_for(lambda: world.ini_values() == {"AUTOcLICKTIME": "750"}, 10),
                        "beside the program: " + world.ini())
        self.assertEqual(world.cache_values(), {"AUTOcLICKTIME": "750"})

        world.click_client(*CHECK_BOX_0)
        self.assertTrue(wait_for(lambda: world.ini_values().get("CHK0") == "1", 5), world.ini())
        self.assertEqual(world.cache_values().get("CHK0"), "1")

        first.kill()
        first.wait(timeout=30)
        self.assertTrue(wait_for(lambda: world.probe("windows").stdout.strip() == "0", 15))
        world.start()
        state = wait_for(lambda: world.probe("checked", *CHECK_BOX_0).stdout.strip(), 10)
        self.assertEqual(state, "1", "the second start did not read the stored box back")


if __name__ == "__main__":
    unittest.main()
