#!/usr/bin/python3
"""logind for the tests, on the bus it is started on (a private one that the
program takes as its system bus): it owns org.freedesktop.login1, gives every
process the one session /org/freedesktop/login1/session/_31, active at start,
and answers Get and GetAll for its properties.

Lines on its standard input act as the seat would: "active yes" and
"active no" change the session's Active property and emit PropertiesChanged;
"sleep yes" and "sleep no" emit the manager's PrepareForSleep(true|false).
It answers on standard output, one line each: "ready" once it owns the name,
"session PID" when a process asks for its session, "active yes|no" or
"sleep yes|no" once the signal is sent, or "error TEXT"."""
import sys

import dbus
import dbus.service

from line_service import say, serve, session_bus

LOGIND = "org.freedesktop.login1"
MANAGER = "org.freedesktop.login1.Manager"
SESSION = "org.freedesktop.login1.Session"
PROPERTIES = "org.freedesktop.DBus.Properties"
SESSION_PATH = "/org/freedesktop/login1/session/_31"


class Manager(dbus.service.Object):
    @dbus.service.method(MANAGER, in_signature="u", out_signature="o")
    def GetSessionByPID(self, pid):
        say(f"session {pid}")
        return dbus.ObjectPath(SESSION_PATH)

    @dbus.service.signal(MANAGER, signature="b")
    def PrepareForSleep(self, sleeping):
        pass


class Session(dbus.service.Object):
    def __init__(self, bus):
        super().__init__(bus, SESSION_PATH)
        self.active = True

    def properties(self):
        return {"Id": dbus.String("31"), "Active": dbus.Boolean(self.active)}

    @dbus.service.method(PROPERTIES, in_signature="ss", out_signature="v")
    def Get(self, interface, name):
        if interface == SESSION and name in self.properties():
            return self.properties()[name]
        raise dbus.DBusException("no such property",
                                 name="org.freedesktop.DBus.Error.UnknownProperty")

    @dbus.service.method(PROPERTIES, in_signature="s", out_signature="a{sv}")
    def GetAll(self, interface):
        return self.properties() if interface == SESSION else {}

    @dbus.service.signal(PROPERTIES, signature="sa{sv}as")
    def PropertiesChanged(self, interface, changed, invalidated):
        pass

    def set_active(self, active):
        self.active = active
        self.PropertiesChanged(SESSION, {"Active": dbus.Boolean(active)},
                               dbus.Array([], signature="s"))


def main():
    bus = session_bus()
    manager = Manager(bus, "/org/freedesktop/login1")
    session = Session(bus)
    name = dbus.service.BusName(LOGIND, bus, do_not_queue=True)

    def command(words, line):
        if len(words) == 2 and words[0] == "active" and words[1] in ("yes", "no"):
            session.set_active(words[1] == "yes")
            say(f"active {words[1]}")
        elif len(words) == 2 and words[0] == "sleep" and words[1] in ("yes", "no"):
            manager.PrepareForSleep(words[1] == "yes")
            say(f"sleep {words[1]}")
        else:
            return False
        return True

    serve(command)
    del name


if __name__ == "__main__":
    main()
