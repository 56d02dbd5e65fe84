"""What the tests' fake desktop services share: the session bus they serve
on, and a main loop that takes one command a line from standard input and
ends when the input does. Each answers on standard output, one line each,
"ready" first."""
import sys

import dbus
import dbus.mainloop.glib
from gi.repository import GLib


def say(line):
    print(line, flush=True)


def session_bus():
    dbus.mainloop.glib.DBusGMainLoop(set_as_default=True)
    return dbus.SessionBus()


def serve(command):
    """Runs until standard input ends; command gets each line's words and
    the line, and tells whether it knew the command. A command it did not
    know, or a failed bus call, is answered "error TEXT"."""
    loop = GLib.MainLoop()

    def read(source, condition):
        line = sys.stdin.readline()
        if not line:
            loop.quit()
            return False
        try:
            if not command(line.split(), line.strip()):
                say(f"error cannot {line.strip()}")
        except dbus.DBusException as e:
            say(f"error {e.get_dbus_message()}")
        return True

    GLib.io_add_watch(sys.stdin, GLib.IO_IN | GLib.IO_HUP, read)
    say("ready")
    loop.run()
